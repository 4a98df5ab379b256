// What the image and sound catalogues share at start-up: the list file they
// write and read back, and the log that opens with a time stamp.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "frame/csv.h"

// An empty folder text stays empty; any other gets a final "/".
std::string WithFinalSlash(std::string folder);

// Rewrites configFolder + listName with a "base name<TAB>path" line, ended
// by CR LF, for every path whose extension is one of the given ones. A list
// that cannot be created is reported and start-up goes on with whatever list
// is already there.
void WriteListFile(const std::string& configFolder, const std::string& listName,
                   const std::vector<std::string>& paths, const std::vector<std::string>& extensions);

// Reads the list back with a tab as separator; a list that cannot be opened
// ends the program.
CSV ReadListFile(const std::string& configFolder, const std::string& listName);

// The texts that make one catalogue's log.
struct CatalogueLogTexts {
  std::string failureHeading;   // before the first failed path
  std::string successLine;      // nothing failed
  std::string emptyBefore;      // no rows: this line, the folder, then emptyAfter
  std::string emptyAfter;
};

// A log rewritten at every start: the time stamp, then either the failed
// paths under their heading, or the success line, or the lines that name an
// empty folder. A log that cannot be opened loses its lines silently.
class CatalogueLog {
 public:
  CatalogueLog(const std::string& path, CatalogueLogTexts texts);
  ~CatalogueLog();
  CatalogueLog(const CatalogueLog&) = delete;
  CatalogueLog& operator=(const CatalogueLog&) = delete;

  void Failed(const std::string& path);
  // After the last row: the closing lines unless something failed.
  void Finish(int rowCount, const std::string& folder);

 private:
  void WriteLine(const std::string& text);

  std::FILE* file = nullptr;
  CatalogueLogTexts texts;
  bool anyFailed = false;
};
