/*
 * Builds the name-to-handle map once, in the constructor, and answers lookups from it afterwards.
 * The folder listing is written to the list file first and the map is filled from that file read
 * back, so the write must come before the read.
 */
#include "frame/sound_catalogue.h"

#include <vector>

#include "frame/catalogue_files.h"
#include "frame/csv.h"
#include "frame/file_list.h"
#include "platform/platform.h"

namespace {

const std::vector<std::string> kSoundExtensions = {"wav", "mp3", "ogg"};

const CatalogueLogTexts kSoundLogTexts = {
    "以下の音声ファイルの読み込みに失敗",
    "音声の読み込みは正常に行われました",
    "読み込める音声は",
    "にはありませんでした",
};

// Up to three plays of one sound may sound at once.
constexpr int kPlayBuffers = 3;

}  // namespace

SOUND::SOUND(std::string soundFolder, std::string configFolder) {
  soundFolder = WithFinalSlash(std::move(soundFolder));
  configFolder = WithFinalSlash(std::move(configFolder));

  WriteListFile(configFolder, "sound.txt", GetFileList(soundFolder), kSoundExtensions);
  const CSV list = ReadListFile(configFolder, "sound.txt");

  CatalogueLog log(configFolder + "sound_error.txt", kSoundLogTexts);
  for (const auto& row : list.rows) {
    if (row.size() < 2) {
      continue;   // a file named only ".wav" leaves no name to file it under
    }
    const std::string& name = row[0];
    const std::string& path = row[1];
    // The first path listed under a name keeps it; a later one is logged as failed and never
    // loaded.
    if (entries.contains(name)) {
      log.Failed(path);
      continue;
    }
    const int handle = platform::LoadSound(path, kPlayBuffers);
    // Stored even when loading failed, so the name stays taken and GetHandle returns the failed
    // handle itself.
    entries.emplace(name, handle);
    if (handle <= 0) {
      log.Failed(path);
    }
  }
  log.Finish(list.GetRowCount(), soundFolder);
}

bool SOUND::Exists(const std::string& name) const { return entries.contains(name); }

int SOUND::GetHandle(const std::string& name) const {
  const auto found = entries.find(name);
  return found == entries.end() ? -1 : found->second;
}
