/*
 * Turns the platform's up-or-down key states into counts of how many Refresh calls in a row found
 * each key held. The counts are indexed by scan code, and the name table filled in the constructor
 * leads from a key's name to its index. Refresh must run once per pass before anything asks for a
 * key; a second call in the same pass would count that pass twice.
 */
#include "frame/key.h"

#include <utility>

#include "platform/platform.h"

namespace {

// Names and DirectInput scan codes, in the order they were first written down.
constexpr std::pair<const char*, int> kKeyNames[] = {
    {"BACK", 0x0E},      {"TAB", 0x0F},       {"RETURN", 0x1C},      {"LSHIFT", 0x2A},    {"RSHIFT", 0x36},
    {"LCONTROL", 0x1D},  {"RCONTROL", 0x9D},  {"ESCAPE", 0x01},      {"SPACE", 0x39},     {"PGUP", 0xC9},
    {"PGDN", 0xD1},      {"END", 0xCF},       {"HOME", 0xC7},        {"LEFT", 0xCB},      {"UP", 0xC8},
    {"RIGHT", 0xCD},     {"DOWN", 0xD0},      {"INSERT", 0xD2},      {"DELETE", 0xD3},    {"MINUS", 0x0C},
    {"YEN", 0x7D},       {"PREVTRACK", 0x90}, {"PERIOD", 0x34},      {"SLASH", 0x35},     {"LALT", 0x38},
    {"RALT", 0xB8},      {"SCROLL", 0x46},    {"SEMICOLON", 0x27},   {"COLON", 0x92},     {"LBRACKET", 0x1A},
    {"RBRACKET", 0x1B},  {"AT", 0x91},        {"BACKSLASH", 0x2B},   {"COMMA", 0x33},     {"KANJI", 0x94},
    {"CONVERT", 0x79},   {"NOCONVERT", 0x7B}, {"KANA", 0x70},        {"APPS", 0xDD},      {"CAPSLOCK", 0x3A},
    {"SYSRQ", 0xB7},     {"PAUSE", 0xC5},     {"LWIN", 0xDB},        {"RWIN", 0xDC},      {"NUMLOCK", 0x45},
    {"NUMPAD0", 0x52},   {"NUMPAD1", 0x4F},   {"NUMPAD2", 0x50},     {"NUMPAD3", 0x51},   {"NUMPAD4", 0x4B},
    {"NUMPAD5", 0x4C},   {"NUMPAD6", 0x4D},   {"NUMPAD7", 0x47},     {"NUMPAD8", 0x48},   {"NUMPAD9", 0x49},
    {"MULTIPLY", 0x37},  {"ADD", 0x4E},       {"SUBTRACT", 0x4A},    {"DECIMAL", 0x53},   {"DIVIDE", 0xB5},
    {"NUMPADENTER", 0x9C}, {"F1", 0x3B},      {"F2", 0x3C},          {"F3", 0x3D},        {"F4", 0x3E},
    {"F5", 0x3F},        {"F6", 0x40},        {"F7", 0x41},          {"F8", 0x42},        {"F9", 0x43},
    {"F10", 0x44},       {"F11", 0x57},       {"F12", 0x58},         {"A", 0x1E},         {"B", 0x30},
    {"C", 0x2E},         {"D", 0x20},         {"E", 0x12},           {"F", 0x21},         {"G", 0x22},
    {"H", 0x23},         {"I", 0x17},         {"J", 0x24},           {"K", 0x25},         {"L", 0x26},
    {"M", 0x32},         {"N", 0x31},         {"O", 0x18},           {"P", 0x19},         {"Q", 0x10},
    {"R", 0x13},         {"S", 0x1F},         {"T", 0x14},           {"U", 0x16},         {"V", 0x2F},
    {"W", 0x11},         {"X", 0x2D},         {"Y", 0x15},           {"Z", 0x2C},         {"0", 0x0B},
    {"1", 0x02},         {"2", 0x03},         {"3", 0x04},           {"4", 0x05},         {"5", 0x06},
    {"6", 0x07},         {"7", 0x08},         {"8", 0x09},           {"9", 0x0A},
};

// States of down, down, up, down give 1, 2, 0, 1, so a count of exactly 1 marks the pass where a
// press was first seen.
int NextCount(int count, bool down) { return down ? count + 1 : 0; }

}  // namespace

// The table is written only here, and its codes all lie below 256; Get relies on that when it
// indexes counts without a range check.
KEY::KEY() {
  for (const auto& [name, code] : kKeyNames) {
    table.emplace(name, code);
  }
}

void KEY::Refresh() {
  // Cleared first, so a code the platform does not write reads as released.
  unsigned char state[256] = {};
  platform::GetKeyboardState(state);
  for (int code = 0; code < 256; ++code) {
    counts[code] = NextCount(counts[code], state[code] != 0);
  }
  // The buttons arrive as a bit mask; testing the left bit alone keeps other buttons from
  // advancing this count.
  mouseLeft = NextCount(mouseLeft, (platform::GetMouseButtons() & platform::kMouseLeft) != 0);
}

// An unknown name gives -1, which is non-zero, so callers should compare with 0 or a threshold
// instead of testing the result for truth.
int KEY::Get(const std::string& name) const {
  const auto found = table.find(name);
  return found == table.end() ? -1 : counts[found->second];
}

int KEY::GetMouseLeft() const { return mouseLeft; }
