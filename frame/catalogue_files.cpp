/*
 * Writes a tab-separated list of the paths with accepted extensions, reads it back as a table, and
 * logs how loading went. The list is written before it is read: a failed write only shows a
 * message, while a failed read ends the program. The log stamps the time when constructed, takes
 * failures one by one, and gets its closing lines from a last call.
 */
#include "frame/catalogue_files.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "frame/fatal_error.h"
#include "frame/image_catalogue.h"
#include "platform/platform.h"

namespace {

// The list reader ends a line only at CR LF; the logs keep the same line end.
constexpr const char* kLineEnd = "\r\n";

bool HasListedExtension(const std::string& path, const std::vector<std::string>& extensions) {
  return std::find(extensions.begin(), extensions.end(), GetExtension(path)) != extensions.end();
}

std::string TimeStamp() {
  platform::DateTime now;
  platform::GetLocalDateTime(&now);
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d/%02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return text;
}

}  // namespace

std::string WithFinalSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

void WriteListFile(const std::string& configFolder, const std::string& listName,
                   const std::vector<std::string>& paths, const std::vector<std::string>& extensions) {
  // Binary mode keeps CR LF as written; text mode on Windows would turn it into CR CR LF.
  std::FILE* list = std::fopen((configFolder + listName).c_str(), "wb");
  if (list == nullptr) {
    ShowMessage("[ERROR]ファイルオープンに失敗しました.\n>" + configFolder + listName);
    return;
  }
  for (const std::string& path : paths) {
    if (HasListedExtension(path, extensions)) {
      // Split drops empty pieces, so an empty base name would move the path from column 1 to
      // column 0.
      const std::string line = GetBaseName(path) + "\t" + path + kLineEnd;
      std::fwrite(line.data(), 1, line.size(), list);
    }
  }
  std::fclose(list);
}

CSV ReadListFile(const std::string& configFolder, const std::string& listName) {
  const std::string listPath = configFolder + listName;
  CSV table;
  // Load gives 0 only when the file cannot be opened; an empty list gives 1 and no rows.
  if (table.Load(listPath.c_str(), "\t") == 0) {
    FailAndExit("[ERROR]ファイルオープンに失敗しました.\n>" + listPath);
  }
  return table;
}

CatalogueLog::CatalogueLog(const std::string& path, CatalogueLogTexts logTexts)
    : file(std::fopen(path.c_str(), "wb")), texts(std::move(logTexts)) {
  WriteLine(TimeStamp());
}

CatalogueLog::~CatalogueLog() {
  if (file != nullptr) {
    std::fclose(file);
  }
}

void CatalogueLog::Failed(const std::string& path) {
  // The flag keeps the heading to the first failure and later makes Finish write nothing.
  if (!anyFailed) {
    WriteLine(texts.failureHeading);
    anyFailed = true;
  }
  WriteLine(path);
}

void CatalogueLog::Finish(int rowCount, const std::string& folder) {
  if (anyFailed) {
    return;
  }
  if (rowCount > 0) {
    WriteLine(texts.successLine);
    return;
  }
  WriteLine(texts.emptyBefore);
  WriteLine(folder);
  WriteLine(texts.emptyAfter);
}

void CatalogueLog::WriteLine(const std::string& text) {
  if (file == nullptr) {
    return;
  }
  const std::string line = text + kLineEnd;
  std::fwrite(line.data(), 1, line.size(), file);
}
