// IMG: every picture under the image folder, filed by key at start-up, with
// the list file image.txt and the log img_error.txt in the configuration folder.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/system.h"

std::string GetExtension(std::string path);
std::string GetBaseName(std::string path);

class SYSTEM::IMG {
 public:
  class IMGDATA {
   public:
    IMGDATA(std::string name, std::string path);
    int GetHandle(int index) const;   // out-of-range index: piece 0; no handles: -1
    int GetWidth() const;
    int GetHeight() const;

    std::string name;
    std::string path;
    std::vector<int> handles;
    std::string kind = "normal";      // "normal", "div" or "blend"
    int width = 0;
    int height = 0;
    std::string ext;
    int div_x = 1;
    int div_y = 1;
    int count = 1;
  };

  IMG(std::string imageFolder, std::string configFolder);
  int GetHandle(const std::string& key, int index) const;   // -1 for an unknown key
  int GetWidth(const std::string& key) const;               // 0 for an unknown key
  int GetHeight(const std::string& key) const;
  const std::map<std::string, std::unique_ptr<IMGDATA>>& Entries() const { return entries; }

 private:
  std::map<std::string, std::unique_ptr<IMGDATA>> entries;
};

using IMG = SYSTEM::IMG;
using IMGDATA = SYSTEM::IMG::IMGDATA;
