// SYSTEM: the reusable application frame a game derives from. It owns the
// pass of the main loop, the per-frame housekeeping (keys, frame rate, frame counter),
// screenshots, the named colours and fonts, key input by name and the image
// and sound catalogues.
#pragma once

#include <map>
#include <memory>
#include <string>

class KEY;
class SOUND;

class SYSTEM {
 public:
  class IMG;  // the image catalogue, frame/image_catalogue.h

  SYSTEM(std::string imageFolder, std::string musicFolder, std::string configFolder);

  // The only two virtual operations, in this order.
  virtual void Update();
  virtual void Draw();

  // Main loop: the platform's host runs passes, 60 shown frames a second,
  // until the window closes or Exit is called.
  void Run();
  // One pass of the main loop; false once the loop has ended. Nothing in it
  // waits: while the settings overlay or a message has the window, a pass
  // serves them and leaves the game as it is. Run is built on it, and tests
  // drive the frame with it pass by pass.
  bool RunPass();

  void Step();
  int UpdateKey();
  void MeasureFps();
  double GetFps() const;
  int GetCnt() const;
  void Exit();
  int ScreenShot(std::string prefix);

  // Colours, fonts and text.
  int ColorOf(std::string name);
  int MakeFont(std::string name, std::string face, int size, int thickness, int fontType, int reserved,
               int charSet, int edgeSize, int italic, std::string colorName);
  int PutBox(int x1, int y1, int x2, int y2, std::string colorName, int fill);
  int PutText(int x, int y, std::string text, std::string colorName, std::string edgeColorName);
  int PutTextF(int x, int y, std::string colorName, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  int PutFontText(int x, int y, std::string text, std::string colorName, std::string fontName,
                  std::string edgeColorName, int vertical);
  int PutFontTextF(int x, int y, std::string colorName, std::string fontName, const char* format, ...)
      __attribute__((format(printf, 6, 7)));

  // Keys by name: held-frame counts, -1 for a name not in the key table.
  int GetKey(std::string name);
  int GetMouseLeft();
  // The key a gamepad's Start stands for from now on, by name: the key that
  // pauses where Start pauses, the confirming key elsewhere. 0, or -1 for a
  // name not in the key table.
  int SetPadStartKey(std::string name);

  // Images by key and piece.
  int DrawImage(int x, int y, std::string key, int piece, int trans, int outline);
  int DrawImageCenter(int x, int y, std::string key, int piece, int trans, int outline);
  int DrawImageRotate(int x, int y, double scale, double angle, std::string key, int piece, int trans, int turn,
                      int outline);

  // Sounds by name.
  int PlaySound(std::string name, int playType, int fromStart);
  int StopSound(std::string name);

  // Draw state and presenting, so that the game never reaches past the frame.
  // The blend mode (0 none, 1 alpha with 0..255) applies to every later draw.
  static constexpr int kBlendNone = 0;
  static constexpr int kBlendAlpha = 1;
  int SetBlendMode(int mode, int param);
  // Shows the back screen; the host waits for the next 1/60 s tick after the pass.
  int Flip();

  // Read-only views for the game's tests and benchmarks.
  const IMG& Images() const { return *imageBank; }
  const SOUND& Sounds() const { return *soundBank; }

 protected:
  // No SYSTEM is ever deleted through a base pointer: the game object lives
  // until the process ends.
  ~SYSTEM();

  std::map<std::string, int> color;
  std::map<std::string, int> font;
  int frameColor = 0;
  double fps = 0.0;
  int fpsCount = 0;
  int fpsTime[2] = {0, 0};
  int cnt = 0;
  int exitFlag = 0;
  std::unique_ptr<KEY> key;
  std::unique_ptr<IMG> imageBank;
  std::unique_ptr<SOUND> soundBank;
};
