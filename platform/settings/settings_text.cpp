/*
 * Turns INI text into a Settings value with a list of complaints, and a Settings value back into
 * INI text. Reading goes through one Reader, which looks up values and gathers the problems; a
 * default is overwritten only once a value has passed its check. Bindings take two stages: entries
 * are understood one at a time, then tried together over the defaults until no two game keys share
 * a key or button. Writing loads the previous text again and sets the entries over it.
 */
#include "platform/settings/settings_text.h"

// UTF-8 goes through as bytes: no wide-character version is needed. Debian's
// SimpleIni.h keeps the template bodies behind SI_IMPLEMENTATION (its shared
// library holds only the wide versions); upstream's header ignores the switch.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/settings/ini_lines.h"
#include "platform/settings/key_names.h"

namespace platform::internal {
namespace {

constexpr const char* kAudio = "audio";
constexpr const char* kDisplay = "display";
constexpr const char* kKeys = "keys";
constexpr const char* kPad = "pad";

// The lambda takes unsigned char because std::isspace is undefined for the negative values UTF-8
// bytes can have as char. With nothing but blanks the two searches cross, and the result is empty.
std::string Trimmed(const std::string& text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  return begin < end ? std::string(begin, end) : std::string();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Where a trailing "; comment" begins: a ";" after a space or tab. SimpleIni
// takes it for part of the value.
std::string::size_type CommentStart(const std::string& raw) {
  // Starts at 1 because the character before the ";" decides, so a value's first character is not
  // taken for a comment. In "80  ; soft" the ";" is at 4 and the result is 2, just behind the
  // value, so that SetEntry can keep the blanks along with the comment. npos means there is no
  // comment.
  for (std::string::size_type i = 1; i < raw.size(); ++i) {
    if (raw[i] == ';' && (raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
      return raw.find_last_not_of(" \t", i - 1) + 1;
    }
  }
  return std::string::npos;
}

std::string WithoutComment(const std::string& raw) {
  return Trimmed(raw.substr(0, CommentStart(raw)));
}

// Gives one item more than there are commas, so the list is never empty: "Z," gives "Z" and an
// empty item, and empty text gives one empty item.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type comma = text.find(',', start);
    items.push_back(Trimmed(text.substr(start, comma - start)));
    if (comma == std::string::npos) {
      return items;
    }
    start = comma + 1;
  }
}

std::optional<int> WholeNumber(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text: "50%" parses as 50 but stops at the "%". Empty text and
  // numbers too large for int come back as errors.
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// The file as SimpleIni reads it, with the lines its entries stand on.
class Reader {
 public:
  explicit Reader(const std::string& text) : lines(ScanIniLines(text)) {
    // Set before loading because it governs how the text is parsed; SettingsText does the same, so
    // both find the same entries.
    ini.SetMultiLine(false);
    ini.LoadData(text);
  }

  // The entry's value without its comment; nullopt when the file has no such entry.
  std::optional<std::string> Value(const char* section, const char* key) const {
    const char* raw = ini.GetValue(section, key, nullptr);
    if (raw == nullptr) {
      return std::nullopt;
    }
    return WithoutComment(raw);
  }

  // SimpleIni finds a key whatever its case, so the key is lower-cased for this lookup. An entry
  // the scan does not have gives a default IniLine.
  IniLine LineOf(const char* section, const char* key) const {
    auto found = lines.entries.find({section, Lower(key)});
    return found == lines.entries.end() ? IniLine{} : found->second;
  }

  void Complain(const char* section, const char* key, std::string why) {
    const IniLine line = LineOf(section, key);
    problems.push_back({line.number, line.text, std::move(why)});
  }

  void ComplainAboutStrangeLines() {
    if (lines.strange.empty()) {
      return;
    }
    const IniLine& first = lines.strange.front();
    std::string why = "not a line of INI, passed over";
    if (lines.strange.size() > 1) {
      why += " (and " + std::to_string(lines.strange.size() - 1) + " more such lines)";
    }
    problems.push_back({first.number, first.text, why});
  }

  std::vector<SettingsProblem> problems;

 private:
  CSimpleIniA ini;
  IniLines lines;
};

// `volume` must hold the default on entry, since the complaint quotes it. The message spells out
// 100, so it has to change along with kMaxVolume.
void ReadVolume(Reader& reader, const char* key, int* volume) {
  const auto value = reader.Value(kAudio, key);
  if (!value) {
    return;
  }
  if (const auto number = WholeNumber(*value, 0, kMaxVolume)) {
    *volume = *number;
  } else {
    reader.Complain(kAudio, key, "not a whole number from 0 to 100; it stays at " + std::to_string(*volume));
  }
}

void ReadDisplay(Reader& reader, Settings& settings) {
  if (const auto value = reader.Value(kDisplay, "fullscreen")) {
    if (Lower(*value) == "true" || Lower(*value) == "false") {
      settings.fullscreen = Lower(*value) == "true";
    } else {
      reader.Complain(kDisplay, "fullscreen", "neither true nor false; the game opens in a window");
    }
  }
  if (const auto value = reader.Value(kDisplay, "window_scale")) {
    if (const auto number = WholeNumber(*value, 0, kMaxWindowScale)) {
      settings.windowScale = *number;
    } else {
      reader.Complain(kDisplay, "window_scale", "not a whole number from 0 to 16; the window opens as large as fits");
    }
  }
}

// A name's index is its RendererSetting value: ReadRenderer casts the index to the enum and
// SettingsText indexes with the enum, so the order must match the enumerators.
constexpr std::array<const char*, 3> kRendererNames = {"auto", "software", "gpu"};

void ReadRenderer(Reader& reader, Settings& settings) {
  const auto value = reader.Value(kDisplay, "renderer");
  if (!value) {
    return;
  }
  const auto found = std::find(kRendererNames.begin(), kRendererNames.end(), Lower(*value));
  if (found == kRendererNames.end()) {
    reader.Complain(kDisplay, "renderer", "neither auto, software nor gpu; the game chooses (auto)");
    return;
  }
  settings.renderer = static_cast<RendererSetting>(found - kRendererNames.begin());
}

// One [keys] or [pad] entry the file gives, once it has been understood.
struct KeyEntry {
  int gameKey = 0;
  std::array<SDL_Scancode, kKeysPerGameKey> keys{};
  IniLine line;
};

struct ButtonEntry {
  int gameKey = 0;
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  IniLine line;
};

// The keys of one [keys] entry, or why they cannot be used.
std::optional<std::array<SDL_Scancode, kKeysPerGameKey>> KeysOf(const std::string& value, std::string* why) {
  const std::vector<std::string> names = SplitList(value);
  // Checked before the loop, which would otherwise write past the end of `keys`.
  if (names.size() > kKeysPerGameKey) {
    *why = "more than two keys";
    return std::nullopt;
  }
  std::array<SDL_Scancode, kKeysPerGameKey> keys{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    keys[i] = KeyFromName(names[i]);
    if (keys[i] == SDL_SCANCODE_UNKNOWN) {
      *why = names[i].empty() ? "a key name is missing" : "\"" + names[i] + "\" is no key name SDL knows";
      return std::nullopt;
    }
    if (IsReservedKey(keys[i])) {
      *why = names[i] + " opens the settings or switches fullscreen, so no game key can have it";
      return std::nullopt;
    }
  }
  // Each listed name has given a known key by now, so keys[0] is set. With one name keys[1] is
  // still SDL_SCANCODE_UNKNOWN and the two differ; "Z, Z" is refused.
  if (keys[0] == keys[1]) {
    *why = "the same key twice";
    return std::nullopt;
  }
  return keys;
}

// Gives at most one entry for each game key, in kGameKeys' order. A missing or refused one is left
// out, and ApplyWithoutClashes then gives that game key its default.
std::vector<KeyEntry> ReadKeyEntries(Reader& reader) {
  std::vector<KeyEntry> entries;
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    const char* name = kGameKeys[gameKey].name;
    const auto value = reader.Value(kKeys, name);
    if (!value) {
      continue;
    }
    std::string why;
    if (const auto keys = KeysOf(*value, &why)) {
      entries.push_back({gameKey, *keys, reader.LineOf(kKeys, name)});
    } else {
      reader.Complain(kKeys, name, why + "; " + name + " keeps its keys");
    }
  }
  return entries;
}

std::vector<ButtonEntry> ReadButtonEntries(Reader& reader) {
  std::vector<ButtonEntry> entries;
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    const char* name = kGameKeys[gameKey].name;
    const auto value = reader.Value(kPad, name);
    if (!value) {
      continue;
    }
    // Nothing after the "=" leaves the game key without a pad button.
    const SDL_GameControllerButton button = ButtonFromName(*value);
    // Only a name that was written can be unknown. An empty value is stored as an entry, unlike a
    // missing one, because it takes the default button away.
    if (!value->empty() && button == SDL_CONTROLLER_BUTTON_INVALID) {
      reader.Complain(kPad, name, "\"" + *value + "\" is no pad button SDL knows; " + name + " keeps its button");
    } else if (button == SDL_CONTROLLER_BUTTON_BACK) {
      reader.Complain(kPad, name, "back opens the settings, so no game key can have it; " + std::string(name) +
                                      " keeps its button");
    } else {
      entries.push_back({gameKey, button, reader.LineOf(kPad, name)});
    }
  }
  return entries;
}

// Each entry whose key another game key keeps as well is let go, until none
// is left: against a game key the file does not name, the entry; between
// two entries, the later in the file. Let-go entries keep their defaults.
template <typename Entry, typename Place, typename Shared>
void ApplyWithoutClashes(std::vector<Entry> entries, Bindings& bindings, std::vector<SettingsProblem>& problems,
                         Place place, Shared shared) {
  // Each round starts from the defaults again, because letting an entry go brings its default
  // back, and that may clash anew. Say the first game key has Z by default, and the file gives it
  // C and gives Z to the second. If the first loses C to a third, it has Z again, and the next
  // round drops the second's entry. A round that does not return removes one entry, so the loop
  // ends.
  while (true) {
    Bindings trial = Bindings::Defaults();
    std::array<const Entry*, kGameKeyCount> entryOf{};
    for (const Entry& entry : entries) {
      place(trial, entry);
      entryOf[entry.gameKey] = &entry;
    }
    const Entry* dropped = nullptr;
    std::string why;
    for (int a = 0; a < kGameKeyCount && dropped == nullptr; ++a) {
      for (int b = a + 1; b < kGameKeyCount && dropped == nullptr; ++b) {
        // `shared` names what both game keys have; an empty string means no clash, so a clash must
        // give a non-empty name.
        const std::string item = shared(trial, a, b);
        if (item.empty()) {
          continue;
        }
        const Entry* first = entryOf[a];
        const Entry* second = entryOf[b];
        // One of the two is set as long as the defaults do not clash among themselves; `dropped`
        // is read below, so changed defaults must keep to that.
        if (first == nullptr || second == nullptr) {
          dropped = first == nullptr ? second : first;
        } else {
          dropped = second->line.number > first->line.number ? second : first;
        }
        const int keeper = dropped == first ? b : a;
        why = item + " is " + kGameKeys[keeper].name + "'s as well; " + kGameKeys[dropped->gameKey].name +
              " keeps its own";
      }
    }
    if (dropped == nullptr) {
      bindings.keys = trial.keys;
      bindings.buttons = trial.buttons;
      return;
    }
    // `dropped` points into `entries`, so its line is copied out before the erase; the next round
    // builds entryOf anew.
    problems.push_back({dropped->line.number, dropped->line.text, why});
    entries.erase(entries.begin() + (dropped - entries.data()));
  }
}

void ReadBindings(Reader& reader, Bindings& bindings) {
  ApplyWithoutClashes(
      ReadKeyEntries(reader), bindings, reader.problems,
      [](Bindings& trial, const KeyEntry& entry) { trial.keys[entry.gameKey] = entry.keys; },
      [](const Bindings& trial, int a, int b) -> std::string {
        for (SDL_Scancode key : trial.keys[a]) {
          const auto& other = trial.keys[b];
          // Unused places are skipped, or two game keys with one key each would seem to share
          // SDL_SCANCODE_UNKNOWN.
          if (key != SDL_SCANCODE_UNKNOWN && std::find(other.begin(), other.end(), key) != other.end()) {
            return KeyName(key);
          }
        }
        return "";
      });
  // Each call assigns both keys and buttons, and the kind it does not place comes from the
  // defaults. The buttons are therefore worked out in a copy; passing `bindings` again would reset
  // the keys just read.
  Bindings withButtons = bindings;
  ApplyWithoutClashes(
      ReadButtonEntries(reader), withButtons, reader.problems,
      [](Bindings& trial, const ButtonEntry& entry) { trial.buttons[entry.gameKey] = entry.button; },
      [](const Bindings& trial, int a, int b) -> std::string {
        // Several game keys may be without a button, so two invalid ones are no clash.
        const bool shared = trial.buttons[a] != SDL_CONTROLLER_BUTTON_INVALID && trial.buttons[a] == trial.buttons[b];
        return shared ? ButtonName(trial.buttons[a]) : "";
      });
  bindings.buttons = withButtons.buttons;
}

// ---- writing ----------------------------------------------------------------

// Sets the entry, keeping a trailing comment the file had on it; a new entry
// gets `comment` on the line above.
void SetEntry(CSimpleIniA& ini, const char* section, const char* key, const std::string& value,
              const char* comment = nullptr) {
  // The old comment is kept with the blanks before it: 70 set over "100  ; loud" gives "70  ;
  // loud".
  std::string text = value;
  if (const char* old = ini.GetValue(section, key, nullptr)) {
    const std::string raw = old;
    const std::string::size_type start = CommentStart(raw);
    if (start != std::string::npos) {
      text += raw.substr(start);
    }
  }
  ini.SetValue(section, key, text.c_str(), comment);
}

// Joins the names in the form SplitList takes apart, leaving out unused places: "Z" for one key,
// "Z, Space" for two.
std::string KeyList(const std::array<SDL_Scancode, kKeysPerGameKey>& keys) {
  std::string list;
  for (SDL_Scancode key : keys) {
    if (key != SDL_SCANCODE_UNKNOWN) {
      list += (list.empty() ? "" : ", ") + KeyName(key);
    }
  }
  return list;
}

}  // namespace

// The settings start at their defaults, so even empty text gives a complete result. Problems come
// in the order of these steps, not of the file's lines.
ReadSettings ParseSettings(const std::string& text) {
  ReadSettings result;
  Reader reader(text);
  reader.ComplainAboutStrangeLines();
  ReadVolume(reader, "music_volume", &result.settings.musicVolume);
  ReadVolume(reader, "effects_volume", &result.settings.effectsVolume);
  ReadDisplay(reader, result.settings);
  ReadRenderer(reader, result.settings);
  ReadBindings(reader, result.settings.bindings);
  result.problems = std::move(reader.problems);
  return result;
}

// Defaults are written out too, so after a save an entry that ParseSettings refused holds the
// value in use instead of the refused text.
std::string SettingsText(const std::string& previousText, const Settings& settings) {
  CSimpleIniA ini;
  ini.SetMultiLine(false);
  ini.LoadData(previousText);
  SetEntry(ini, kAudio, "music_volume", std::to_string(settings.musicVolume),
           "; 0 (silent) to 100; a sound played in a loop is music");
  SetEntry(ini, kAudio, "effects_volume", std::to_string(settings.effectsVolume),
           "; 0 (silent) to 100; a sound played once is an effect");
  SetEntry(ini, kDisplay, "fullscreen", settings.fullscreen ? "true" : "false", "; true or false");
  SetEntry(ini, kDisplay, "window_scale", std::to_string(settings.windowScale),
           "; the window is this many times 1280x720; 0: as large as fits the desktop");
  SetEntry(ini, kDisplay, "renderer", kRendererNames[static_cast<std::size_t>(settings.renderer)],
           "; auto (the GPU where there is one), software or gpu");
  // Only the first game key brings the explanation, so a new section has it once, at its head.
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    SetEntry(ini, kKeys, kGameKeys[gameKey].name, KeyList(settings.bindings.keys[gameKey]),
             gameKey == 0 ? "; each key the game reads = one or two keys, by SDL's names (F1 and F11 are taken)"
                          : nullptr);
  }
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    SetEntry(ini, kPad, kGameKeys[gameKey].name, ButtonName(settings.bindings.buttons[gameKey]),
             gameKey == 0 ? "; each key the game reads = one pad button, by SDL's names (back is taken), or nothing"
                          : nullptr);
  }
  std::string text;
  ini.Save(text);
  return text;
}

}  // namespace platform::internal
