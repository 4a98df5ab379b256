// What the game benchmarks share: a scratch folder holding our real
// resources, and the stage filled to its worst load.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "game/stage/stage.h"

namespace bench {

namespace fs = std::filesystem;

// A temporary folder with resource/{image,music,stage} linked to the
// repository's and an empty resource/config; the process works inside it.
class ResourceFolder {
 public:
  ResourceFolder() : previous(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "ldz-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root = pattern;
    const fs::path source = fs::path(LDZ_SOURCE_DIR) / "resource";
    fs::create_directories(root / "resource" / "config");
    for (const char* part : {"image", "music", "stage"}) {
      fs::create_directory_symlink(source / part, root / "resource" / part);
    }
    fs::current_path(root);
  }
  ~ResourceFolder() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(root, ignored);
  }
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

 private:
  fs::path previous;
  fs::path root;
};

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The enemy pictures our phase files use.
inline const char* EnemyImage(int i) {
  static const char* const names[] = {"drone", "lancer", "prism", "regent", "sentry", "warden", "wisp"};
  return names[i % 7];
}

inline const char* BulletImage(int i) {
  static const char* const names[] = {"bullet_blue", "bullet_green", "bullet_red"};
  return names[i % 3];
}

// Every pool full: 50 enemies over the top of the field, 1000 enemy bullets
// above the ship, 350 shots below them, none touching anything, so that
// every shot is tested against every bullet and nothing bursts. The ship
// sits at (400, 500), its gauge full.
inline void FillWorstLoad(STAGE& stage) {
  stage.me.energy = 100;
  for (int i = 0; i < STAGE::kEnemies; ++i) {
    ENEMY& e = stage.enemy[i];
    e.active = 1;
    e.hit = 0;
    e.frozen = 0;
    e.x = 40 + (i % 10) * 80;
    e.y = 40 + (i / 10) * 60;
    e.vx = e.vy = e.ax = e.ay = 0;
    e.radius = 16;
    e.hp = 1'000'000;
    e.age = 1;
    e.image = EnemyImage(i);
  }
  for (int i = 0; i < STAGE::kEnemyBullets; ++i) {
    BULLET& b = stage.enemyBullet[i];
    b.active = 1;
    b.hit = 0;
    b.timer = 0;
    b.frozen = 0;
    b.velocityMode = 0;
    b.x = 8 + (i % 40) * 20;      // a 40 x 25 grid over x 8..788, y 10..442
    b.y = 10 + (i / 40) * 18;
    b.radius = 5;
    b.speed = 0;                  // they stay where they are, so every frame costs the same
    b.accel = 0;
    b.turn = 0;
    b.angle = i * 0.7;
    b.imageAngle = i * 0.37;      // every bullet turned its own way
    b.spin = 0.5;
    b.image = BulletImage(i);
  }
  for (int i = 0; i < STAGE::kShots; ++i) {
    BULLET& s = stage.shot[i];
    s.active = 1;
    s.hit = 0;
    s.timer = 0;
    s.frozen = 0;
    s.velocityMode = 0;
    s.x = 5 + (i % 70) * 11.4;    // a 70 x 5 grid over x 5..792, y 560..700
    s.y = 560 + (i / 70) * 35;
    s.radius = 5;
    s.speed = 10;
    s.accel = 0;
    s.turn = 0;
    s.angle = -M_PI / 2;
    s.imageAngle = -M_PI / 2 + (i % 3 - 1) * M_PI / 6;
    s.spin = 0;
    s.image = (i % 2) != 0 ? "lazer" : "bullet";
  }
}

// A game standing in its stage at the worst load, resources in a folder of its own.
struct StageAtWorstLoad {
  ResourceFolder folder;
  std::unique_ptr<GAME> game = std::make_unique<GAME>("resource/image", "resource/music", "resource/config");
  StageAtWorstLoad() {
    game->scene = kSceneStage;
    game->fadeState = 0;
    game->stage->Reset();
    FillWorstLoad(*game->stage);
  }
};

}  // namespace bench
