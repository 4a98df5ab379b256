// GAME: the game itself, a SYSTEM with six scenes joined by fades. A scene
// asks for another by writing nextScene, fadeCount and fadeState; GAME fades
// out over 21 frames, switches and enters the new scene, and fades in over 21.
#pragma once

#include <memory>
#include <string>

#include "frame/system.h"
#include "game/scene_id.h"

class LOGO;
class TITLE;
class STAGE;
class RESULT;
class RANKING;
class ENDING;

class GAME : public SYSTEM {
 public:
  GAME(std::string imageFolder, std::string musicFolder, std::string configFolder);
  ~GAME();

  void Update() override;
  void Draw() override;

  // A scene's request for scene id: nextScene, then fadeCount 0, then fadeState 1.
  void RequestScene(int id);

  int scene = 0;
  std::unique_ptr<TITLE> title;
  std::unique_ptr<STAGE> stage;
  std::unique_ptr<RANKING> ranking;
  std::unique_ptr<RESULT> result;
  std::unique_ptr<ENDING> ending;
  std::unique_ptr<LOGO> logo;
  int nextScene = 0;
  int fadeCount = 0;
  int fadeState = 0;   // 0 none, 1 fading out, 2 fading in
};
