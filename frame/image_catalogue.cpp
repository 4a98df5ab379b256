#include "frame/image_catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "frame/catalogue_files.h"
#include "frame/csv.h"
#include "frame/file_list.h"
#include "frame/image_naming.h"
#include "platform/platform.h"

namespace {

const std::vector<std::string> kImageExtensions = {"bmp", "dib", "png", "jpg", "jpeg",
                                                   "jpe", "jfif", "dds", "argb", "tga"};

const CatalogueLogTexts kImageLogTexts = {
    "以下の画像ファイルの読み込みに失敗",
    "画像の読み込みは正常に行われました",
    "読み込める画像は",
    "にはありませんでした",
};

// 256 by 256: far past any sheet of sprites or tiles a game draws from,
// while [8000,8000] (64 million pieces) would hold gigabytes of handles and
// take a minute to build and seconds to let go at END.
constexpr long long kMostPieces = 65536;

// Why a sheet that loaded is not cut, for its line on stderr; empty when it is.
std::string CutRefusal(const IMGDATA& data, long long pieces) {
  if (data.width == 0 || data.height == 0) {
    return "asks for pieces smaller than a pixel";
  }
  if (pieces > kMostPieces) {
    return "asks for " + std::to_string(pieces) + " pieces, more than " + std::to_string(kMostPieces);
  }
  return "";
}

void CutPieces(IMGDATA& data, bool loaded) {
  // A picture that failed to load, has fewer pixels than pieces (pieces
  // under a pixel) or is asked for more pieces than any sheet has cuts into
  // nothing: one failure handle stands for every piece, so that a tag of
  // huge numbers cannot ask for millions of handles.
  const long long pieces = static_cast<long long>(data.div_x) * data.div_y;
  const std::string refusal = CutRefusal(data, pieces);
  if (loaded && !refusal.empty()) {
    std::fprintf(stderr, "Lumen Drift Zero: %s %s; it is not cut\n", data.path.c_str(), refusal.c_str());
  }
  if (!refusal.empty()) {
    data.handles.push_back(-1);
    return;
  }
  data.handles.assign(data.count, -1);
  if (platform::LoadDividedImage(data.path, data.count, data.div_x, data.div_y, data.width, data.height,
                                 data.handles.data()) != 0) {
    data.handles.assign(data.count, -1);
  }
}

}  // namespace

SYSTEM::IMG::IMGDATA::IMGDATA(std::string entryName, std::string entryPath)
    : name(std::move(entryName)), path(std::move(entryPath)), ext(GetExtension(path)) {
  const std::string tag = ImageTag(name);
  if (IsBlendTag(tag)) {
    kind = "blend";
    return;   // a blend entry stands for a drawing state, not a picture
  }

  const ImageDivision division = DivisionOf(tag);
  if (!division.IsSheet()) {
    const int handle = platform::LoadImage(path);
    if (handle != -1) {
      platform::GetImageSize(handle, &width, &height);
    }
    handles.push_back(handle);
    return;
  }

  kind = "div";
  div_x = division.columns;
  div_y = division.rows;
  count = static_cast<int>(std::min<long long>(static_cast<long long>(div_x) * div_y, INT_MAX));

  // The whole picture is loaded only to learn its size; it is let go once
  // the pieces are cut, so that cutting shares its decoded pixels.
  const int whole = platform::LoadImage(path);
  int wholeWidth = 0;
  int wholeHeight = 0;
  if (whole != -1) {
    platform::GetImageSize(whole, &wholeWidth, &wholeHeight);
  }
  width = wholeWidth / div_x;
  height = wholeHeight / div_y;
  CutPieces(*this, whole != -1);
  if (whole != -1) {
    platform::DeleteImage(whole);
  }
}

int SYSTEM::IMG::IMGDATA::GetHandle(int index) const {
  if (handles.empty()) {
    return -1;
  }
  if (index < 1 || index >= static_cast<int>(handles.size())) {
    return handles[0];
  }
  return handles[index];
}

int SYSTEM::IMG::IMGDATA::GetWidth() const { return width; }

int SYSTEM::IMG::IMGDATA::GetHeight() const { return height; }

SYSTEM::IMG::IMG(std::string imageFolder, std::string configFolder) {
  imageFolder = WithFinalSlash(std::move(imageFolder));
  configFolder = WithFinalSlash(std::move(configFolder));

  WriteListFile(configFolder, "image.txt", GetFileList(imageFolder), kImageExtensions);
  const CSV list = ReadListFile(configFolder, "image.txt");

  CatalogueLog log(configFolder + "img_error.txt", kImageLogTexts);
  for (const auto& row : list.rows) {
    if (row.size() < 2) {
      continue;   // a file named only ".png" leaves no name to file it under
    }
    const std::string& name = row[0];
    const std::string& path = row[1];
    const std::string key = ImageKey(name);
    if (entries.contains(key)) {
      log.Failed(path);
      continue;
    }
    entries.emplace(key, std::make_unique<IMGDATA>(name, path));
  }
  log.Finish(list.GetRowCount(), imageFolder);
}

int SYSTEM::IMG::GetHandle(const std::string& key, int index) const {
  const auto found = entries.find(key);
  return found == entries.end() ? -1 : found->second->GetHandle(index);
}

int SYSTEM::IMG::GetWidth(const std::string& key) const {
  const auto found = entries.find(key);
  return found == entries.end() ? 0 : found->second->GetWidth();
}

int SYSTEM::IMG::GetHeight(const std::string& key) const {
  const auto found = entries.find(key);
  return found == entries.end() ? 0 : found->second->GetHeight();
}
