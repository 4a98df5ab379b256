#pragma once

// The scenes of GAME, by id.
enum SceneId : int {
  kSceneLogo = 0,
  kSceneTitle = 1,
  kSceneStage = 2,
  kSceneResult = 3,
  kSceneRanking = 4,
  kSceneEnding = 5,
};
