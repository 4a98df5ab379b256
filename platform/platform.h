// The game's window onto the machine: window, back screen, drawing, text,
// images, sounds, input, files and clock. Everything above this layer talks
// to the platform only through these functions; SDL stays behind them.
//
// Results follow one rule: 0 done, -1 refused. Handles of images, fonts,
// sounds and files are positive; -1 (0 for files) means a failed load.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ---- start and end -------------------------------------------------------
// The game's own folder as the working folder, where a player starts the game
// by its file rather than through ./play or the launcher.
void EnterProgramFolder();
void SetLibraryLogEnabled(int enabled);          // our layer writes no log file; kept for the start sequence
void SetWindowTitle(const std::string& title);
int SetGraphicsMode(int width, int height, int colorBits, int refreshRate);
void SetWindowedMode(int windowed);
int Start();                                     // 0 started, -1 failed (no display ...)
void Shutdown();

// The pictures and sounds under these folders start decoding on worker
// threads now, so that the window's start and the loads overlap; each load
// still returns what it would have returned without this. Call before Start.
void DecodeFoldersAhead(const std::vector<std::string>& folders);

// ---- frame ---------------------------------------------------------------
constexpr int kBackScreen = -2;
int SetDrawTarget(int screen);                   // only the back screen exists
int ProcessMessages();                           // non-zero once the window has been closed
int Flip();                                      // present the back screen; the host then waits for the next 1/60 s tick

// ---- the host: what calls the frames ---------------------------------------
// One pass is one frame of the game: messages, update, draw, flip. RunFrames
// calls pass until it returns false, 60 shown frames a second whatever the
// display's refresh. A pass that does not flip (fast motion shows every
// other frame) is followed at once by the next, up to kMostPassesPerTick
// passes for one shown frame. On the desktop it returns once pass has
// returned false; a browser page calls the passes from its own animation
// frames, and nothing may wait inside a pass.
constexpr int kMostPassesPerTick = 8;
void RunFrames(const std::function<bool()>& pass);
// True while the settings overlay or a message has the window: the pass's
// ProcessMessages serves that, and the game's own frame must stand still.
bool IsFrameHeld();
// Ends the program with this exit status, once any message shown has been confirmed.
[[noreturn]] void EndProgram(int status);

// ---- draw state ----------------------------------------------------------
int SetTransparentColor(int r, int g, int b);    // images loaded from now on key out this colour
int SetBackgroundColor(int r, int g, int b);     // colour the back screen is cleared to at start
int SetDefaultFontType(int fontType);
constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
int SetBlendMode(int mode, int param);           // alpha param 0..255, larger counts as 255
int ColorValue(int r, int g, int b);             // 0xRRGGBB

// ---- drawing -------------------------------------------------------------
// A box covers x1 <= x < x2, y1 <= y < y2; unfilled it is that area's border.
int DrawBox(int x1, int y1, int x2, int y2, int color, int fill);
int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness);
int DrawCircle(int x, int y, int radius, int color, int fill);
int DrawImage(int x, int y, int handle, int transparent);
// Centre at (x, y), scaled, turned clockwise by angle radians, mirrored first when asked.
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirror);

// ---- text ----------------------------------------------------------------
int DrawDefaultText(int x, int y, const std::string& text, int color, int edgeColor);
int DrawFontText(int x, int y, const std::string& text, int color, int font, int edgeColor, int vertical);
// Face resolved through fontconfig with Japanese coverage; size in pixels.
// Types 1 and 3 carry an edge. Returns a font handle or -1.
int CreateFont(const std::string& face, int size, int thickness, int fontType, int charSet, int edgeSize,
               int italic, int handleHint);

// ---- images --------------------------------------------------------------
int LoadImage(const std::string& path);          // handle or -1
int GetImageSize(int handle, int* width, int* height);
// Cuts the picture into cols x rows pieces of pieceWidth x pieceHeight, row by
// row from the top left, into handles[0 .. count-1]. 0 or -1.
int LoadDividedImage(const std::string& path, int count, int cols, int rows, int pieceWidth, int pieceHeight,
                     int* handles);
int DeleteImage(int handle);

// ---- sounds --------------------------------------------------------------
constexpr int kPlayWait = 0;                     // play and return when it has ended (a page cannot wait: plays once)
constexpr int kPlayBackground = 1;               // play once
constexpr int kPlayLoop = 3;                     // play over and over until stopped
int LoadSound(const std::string& path, int playBuffers);   // handle or -1
int PlaySound(int handle, int playType, int fromStart);    // fromStart 0 resumes where it stopped
int StopSound(int handle);                                  // pauses; keeps the position

// ---- input ---------------------------------------------------------------
int GetKeyboardState(unsigned char keys[256]);   // DirectInput scan-code set, non-zero = down
constexpr int kMouseLeft = 1;
int GetMouseButtons();                           // bit flags, kMouseLeft for the left button
// What a pad's Start stands for from now on, by DirectInput scan code: Esc
// where Start pauses, the confirming key elsewhere. A Start held across the
// change stands for nothing until it is let go. 0, or -1 for a code out of range.
int SetPadStartKey(int code);

// ---- files ---------------------------------------------------------------
// Line reader: a line ends only at CR LF (not stored); a lone CR or LF stays;
// at most bufferSize-1 bytes a line, never cut inside a UTF-8 character; a zero byte cuts a line.
int OpenTextFile(const std::string& path);       // handle, 0 on failure
int IsEndOfFile(int handle);                     // non-zero at the end (or for a bad handle)
int ReadLine(int handle, char* buffer, int bufferSize);    // 0 or -1
int CloseTextFile(int handle);

// ---- folders -------------------------------------------------------------
// A folder's identity on disk, to notice a link that leads back up the tree.
struct FolderId {
  std::uint64_t volume = 0;
  std::uint64_t node = 0;
  bool operator==(const FolderId&) const = default;
};
struct FolderEntry {
  std::string name;       // UTF-8
  bool isFolder = false;  // links are followed
  bool isHidden = false;  // by the system's own rule: a leading "." here, the hidden attribute on Windows
  FolderId id;            // set for folders
};
// The entries of one folder but "." and "..", in byte order of their names,
// so that a listing is the same on every machine. 0, or -1 when it cannot be read.
int ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries);
// 0 with the identity of the folder at path, or -1 when no folder is there.
int IdentifyFolder(const std::string& path, FolderId* id);

// ---- other ---------------------------------------------------------------
struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
int GetMilliseconds();
int GetLocalDateTime(DateTime* out);
int GetClientSize(int* width, int* height);      // the back screen's size: 1280 x 720
int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string& path, int compressionLevel);
// Modal box owned by the window, caption as given, one OK button; the text
// also goes to standard error (only there without a display). On the desktop
// it returns once confirmed; in a page it returns at once and the passes show
// it (IsFrameHeld) until it is confirmed.
int ShowMessageBox(const std::string& text, const std::string& caption);

}  // namespace platform
