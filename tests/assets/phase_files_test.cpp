// The hand-made phase files: whole lines, CR LF, the exact header, enemies in
// the field, and stages whose waves a player can clear without the 50 enemy
// slots ever filling up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/committed_resources.h"

namespace {

using assets_test::CrLfLines;
using assets_test::EnemyLine;
using assets_test::Fields;
using assets_test::ReadBytes;
using assets_test::ReadPhase;

std::string PhaseBytes(int phase) {
  return ReadBytes(assets_test::ResourceDir() / "stage" / ("phase" + std::to_string(phase) + ".csv"));
}

TEST(PhaseFiles, HeaderExactLinesEndInCrLfAndEveryCellIsFilled) {
  for (int phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(phase);
    const std::string bytes = PhaseBytes(phase);
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line ends in CR LF too";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
      }
      if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
      }
      ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "plain ASCII, hence UTF-8";
    }
    const auto lines = CrLfLines(bytes);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "time,x,y,name,extra1,extra2,radius,hp");
    for (size_t i = 1; i < lines.size(); ++i) {
      const auto f = Fields(lines[i]);
      ASSERT_EQ(f.size(), 8u) << "line " << i + 1 << ": " << lines[i];
      for (const auto& cell : f) EXPECT_FALSE(cell.empty()) << "line " << i + 1;
    }
  }
}

TEST(PhaseFiles, EnemiesStandInsideTheFieldAboveTheShipWithSensibleValues) {
  for (int phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(phase);
    const auto enemies = ReadPhase(phase);
    ASSERT_FALSE(enemies.empty());
    int previous_time = 0;
    for (const EnemyLine& e : enemies) {
      SCOPED_TRACE(e.name + " at " + std::to_string(e.time));
      EXPECT_GE(e.time, previous_time) << "a later time ahead would hold this one back";
      previous_time = e.time;
      EXPECT_GE(e.x - e.radius, 0.0);
      EXPECT_LE(e.x + e.radius, 800.0);
      EXPECT_GE(e.y - e.radius, 0.0);
      EXPECT_LE(e.y, 450.0) << "leaves the ship room to fly beneath and shoot up";
      EXPECT_GT(e.radius, 0.0);
      EXPECT_GT(e.hp, 0);
    }
  }
}

// One time-ordered pass of a steady player: flies under each enemy in order of
// arrival at 4.5 px a frame and fires straight up, one hit every 5 frames, with
// a short latency for the first shot to arrive. Gives the frame each one dies.
std::vector<double> SteadyPlayerKillTimes(const std::vector<EnemyLine>& enemies) {
  std::vector<double> deaths;
  double ship_x = 400, clock = 0;
  for (const EnemyLine& e : enemies) {
    const double start = std::max<double>(e.time, clock);
    clock = start + std::abs(e.x - ship_x) / 4.5 + 8 + e.hp * 5;
    ship_x = e.x;
    deaths.push_back(clock);
  }
  return deaths;
}

int MostAliveAtOnce(const std::vector<EnemyLine>& enemies, const std::vector<double>& deaths) {
  int most = 0;
  for (const EnemyLine& e : enemies) {
    int alive = 0;
    for (size_t j = 0; j < enemies.size(); ++j) alive += enemies[j].time <= e.time && deaths[j] > e.time;
    most = std::max(most, alive);
  }
  return most;
}

TEST(PhaseFiles, NoWaveAndNoMomentNeedsMoreThanFiftyEnemySlots) {
  for (int phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(phase);
    const auto enemies = ReadPhase(phase);
    std::map<int, int> per_wave;  // extra1 holds the wave number
    for (const EnemyLine& e : enemies) ++per_wave[e.wave];
    for (const auto& [wave, count] : per_wave) EXPECT_LE(count, 50) << "wave " << wave;
    // Even a player half again slower than the steady one leaves free slots.
    auto deaths = SteadyPlayerKillTimes(enemies);
    for (size_t i = 0; i < deaths.size(); ++i) deaths[i] = enemies[i].time + (deaths[i] - enemies[i].time) * 1.5;
    EXPECT_LE(MostAliveAtOnce(enemies, deaths), 50);
  }
}

TEST(PhaseFiles, TheFirstStageIsAboutThreeMinutesOfRisingWavesEndingOnAHeavyEnemy) {
  const auto enemies = ReadPhase(1);
  ASSERT_FALSE(enemies.empty());
  std::set<std::string> kinds;
  for (const EnemyLine& e : enemies) kinds.insert(e.name);
  EXPECT_GE(kinds.size(), 4u);
  const double cleared_seconds = SteadyPlayerKillTimes(enemies).back() / 60.0;
  EXPECT_GE(cleared_seconds, 150.0);
  EXPECT_LE(cleared_seconds, 240.0);
  // The heaviest enemy comes in the last stretch and outweighs the others by far.
  const auto heaviest = std::max_element(enemies.begin(), enemies.end(),
                                         [](const EnemyLine& a, const EnemyLine& b) { return a.hp < b.hp; });
  EXPECT_GE(heaviest->time, enemies.back().time - 60 * 30);
  EXPECT_GE(heaviest->hp, 100);
  // Waves ramp up: the hit points of the second half outweigh the first half's.
  std::map<int, int> wave_hp;
  for (const EnemyLine& e : enemies) wave_hp[e.wave] += e.hp;
  int first_half = 0, second_half = 0, index = 0;
  for (const auto& [wave, hp] : wave_hp) (index++ < static_cast<int>(wave_hp.size()) / 2 ? first_half : second_half) += hp;
  EXPECT_GT(second_half, 2 * first_half);
}

}  // namespace
