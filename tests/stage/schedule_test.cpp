// Phase files and how their records enter the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "stage_fixture.h"
#include "support/temp_folder.h"

using namespace stage_test;

TEST(PhaseFile, ReadsRecordsInFileOrderSkippingHeaderBlankAndShortLines) {
  test_support::TempFolder folder;
  test_support::TempFolder::WriteFile("phase.csv",
                                      "7,1,2,enemy,3,4,5,6\r\n"  // the header, whatever it holds
                                      "10,20.5,30.25,enemy,1,2,12.5,3\r\n"
                                      "\r\n"
                                      "15,1,2,enemy,,4,5,6\r\n"  // an empty cell: seven fields
                                      "-5,100,200,boss,9,8,7.5,-1\r\n");
  testing::internal::CaptureStderr();
  ENEMY_CSV schedule("phase.csv");
  const std::string message = testing::internal::GetCapturedStderr();

  ASSERT_EQ(schedule.list.size(), 2u);
  const ENEMY_CSVDATA& first = *schedule.list[0];
  EXPECT_EQ(first.time, 10);
  EXPECT_DOUBLE_EQ(first.x, 20.5);
  EXPECT_DOUBLE_EQ(first.y, 30.25);
  EXPECT_EQ(first.name, "enemy");
  EXPECT_EQ(first.extra1, 1);
  EXPECT_EQ(first.extra2, 2);
  EXPECT_DOUBLE_EQ(first.radius, 12.5);
  EXPECT_EQ(first.hp, 3);
  const ENEMY_CSVDATA& second = *schedule.list[1];
  EXPECT_EQ(second.time, -5);
  EXPECT_EQ(second.name, "boss");
  EXPECT_EQ(second.hp, -1);

  // One line naming the file and the data row (blank lines are not rows).
  EXPECT_NE(message.find("phase.csv"), std::string::npos) << message;
  EXPECT_NE(message.find("data row 2"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST(PhaseFile, MissingOrHeaderOnlyFileGivesEmptyScheduleQuietly) {
  test_support::TempFolder folder;
  test_support::TempFolder::WriteFile("header_only.csv", "10,20,30,enemy,1,2,3,4\r\n\r\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ENEMY_CSV("no_such_phase.csv").list.empty());
  EXPECT_TRUE(ENEMY_CSV("header_only.csv").list.empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(PhaseFile, AFolderInItsPlaceGivesEmptyScheduleAndOneLineNamingIt) {
  test_support::TempFolder folder;
  test_support::TempFolder::MakeFolder("resource/stage/phase1.csv");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ENEMY_CSV("resource/stage/phase1.csv").list.empty());
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("resource/stage/phase1.csv"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// Only where an enemy stands and how far its hit circle reaches must be finite
// and within +-1,000,000; every other number plays as it reads.
TEST(PhaseFile, OnlyAPlaceOrRadiusBeyondTheBoundSkipsARowNamingTheNumberAsWritten) {
  struct Case {
    const char* row;
    const char* skippedFor;   // the message's words, or nullptr when the row is kept
  };
  const Case cases[] = {
      {"0,nan,100,enemy,1,2,10,1", "x nan"},
      {"0,100,inf,enemy,1,2,10,1", "y inf"},
      {"0,-INF,100,enemy,1,2,10,1", "x -INF"},
      {"0,1e300,100,enemy,1,2,10,1", "x 1e300"},
      {"0,1000000.5,100,enemy,1,2,10,1", "x 1000000.5"},
      {"0,100,-1000001,enemy,1,2,10,1", "y -1000001"},
      {"0,100,100,enemy,1,2,1e300,1", "radius 1e300"},
      {"0,100,100,enemy,1,2,NaN,1", "radius NaN"},
      {"0,100,100,enemy,1,2,-2e6,1", "radius -2e6"},
      {"-1000000,1000000,-1000000,enemy,1,2,1000000,1", nullptr},   // the bound itself
      {"-1000000,-1000000,1000000,enemy,1,2,-1000000,1", nullptr},
      {"99999999999,100,100,enemy,1,2,10,1", nullptr},              // a time beyond any frame
      {"-99999999999,100,100,enemy,1,2,10,1", nullptr},             // enters on the first played frame
      {"1000001,100,100,enemy,20240101,-2147483649,10,1", nullptr},  // no behaviour uses extra1 and extra2
      {"0,100,100,enemy,nan,1e300,10,1", nullptr},
      {"0,100,100,enemy,1,2,10,-99999999999", nullptr},             // any hp of 0 or less dies on the first hit
  };
  std::string body = kHeader + "\r\n";
  for (const Case& c : cases) body += std::string(c.row) + "\r\n";
  test_support::TempFolder folder;
  test_support::TempFolder::WriteFile("phase.csv", body);
  testing::internal::CaptureStderr();
  ENEMY_CSV schedule("phase.csv");
  const std::string message = testing::internal::GetCapturedStderr();

  std::vector<std::string> kept;
  std::size_t skipped = 0;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const std::string row = "phase.csv: data row " + std::to_string(index + 1) + " ";
    if (c.skippedFor == nullptr) {
      kept.push_back(c.row);
      EXPECT_EQ(message.find(row), std::string::npos) << c.row << "\n" << message;
    } else {
      ++skipped;
      EXPECT_NE(message.find(row + "has " + c.skippedFor + ", not a finite number within +-1000000; skipped\n"),
                std::string::npos)
          << c.row << "\n" << message;
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(std::count(message.begin(), message.end(), '\n')), skipped) << message;
  ASSERT_EQ(schedule.list.size(), kept.size());
  // Integers beyond the int range read as the nearest int; text that is no number reads as 0.
  const ENEMY_CSVDATA& far = *schedule.list[2];
  EXPECT_EQ(far.time, INT_MAX);
  EXPECT_EQ(schedule.list[3]->time, INT_MIN);
  const ENEMY_CSVDATA& dated = *schedule.list[4];
  EXPECT_EQ(dated.extra1, 20240101);
  EXPECT_EQ(dated.extra2, INT_MIN);
  EXPECT_EQ(schedule.list[5]->extra1, 0);
  EXPECT_EQ(schedule.list[5]->extra2, 1);
  EXPECT_EQ(schedule.list[6]->hp, INT_MIN);
  EXPECT_DOUBLE_EQ(schedule.list[0]->x, 1000000);
  EXPECT_DOUBLE_EQ(schedule.list[1]->radius, -1000000);
}

TEST(PhaseFile, AnImageNameMissingFromTheCatalogueIsNamedAndTheEnemyStillEnters) {
  testing::internal::CaptureStderr();
  StageGame run(Phase({Record(0, 100, 100), Record(0, 200, 100, 1, 10.0, "nosuch")}));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("phase1.csv: data row 2 names the image \"nosuch\""), std::string::npos) << message;
  EXPECT_EQ(message.find("data row 1 "), std::string::npos) << message;

  run.EnterStage();
  run.Frame();
  EXPECT_EQ(run.stage().enemy[1].active, 1);
  EXPECT_EQ(run.stage().enemy[1].image, "nosuch");
}

TEST(Schedule, RecordsEnterInFileOrderWhenStageTimeReachesThem) {
  StageGame run(Phase({Record(0, 100, 100), Record(-5, 150, 100), Record(60, 200, 100), Record(60, 250, 100),
                       Record(100, 300, 100), Record(50, 350, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();

  run.Frame();  // time 0 and negative times enter on the first played frame
  EXPECT_EQ(stage.row, 2);
  EXPECT_DOUBLE_EQ(stage.enemy[0].x, 100);
  EXPECT_DOUBLE_EQ(stage.enemy[1].x, 150);
  EXPECT_EQ(stage.enemy[2].active, 0);

  run.Frames(59);
  EXPECT_EQ(stage.row, 2) << "time 60 is not due before the 61st played frame";
  run.Frame();
  EXPECT_EQ(stage.row, 4) << "equal times enter together";
  EXPECT_DOUBLE_EQ(stage.enemy[2].x, 200);
  EXPECT_DOUBLE_EQ(stage.enemy[3].x, 250);

  run.Frames(39);
  EXPECT_EQ(stage.row, 4) << "the record of time 50 waits behind the one of time 100";
  run.Frame();
  EXPECT_EQ(stage.row, 6);
  EXPECT_DOUBLE_EQ(stage.enemy[4].x, 300);
  EXPECT_DOUBLE_EQ(stage.enemy[5].x, 350);
  EXPECT_EQ(stage.enemy[4].extra1, 7);
  EXPECT_EQ(stage.enemy[4].extra2, 8);
}

TEST(Schedule, DueRecordWaitsForAFreeSlotAndKeepsItsPosition) {
  // Slot 0 stands in the ship's line of fire and dies to its first hit; the
  // 49 others stand out of it, and a 51st record is due from the start.
  std::vector<std::string> records = {Record(0, 400, 300, 1)};
  for (int i = 0; i < 49; ++i) records.push_back(Record(0, 20 + (i % 25) * 11, 50 + (i / 25) * 40, 1000));
  records.push_back(Record(0, 700, 60));
  StageGame run(Phase(records));
  run.EnterStage();
  STAGE& stage = run.stage();

  int frames = 0;
  for (run.Frame(); stage.enemy[0].active != 0 && frames < 200; ++frames) {
    EXPECT_EQ(stage.row, 50);
    run.Frame();
  }
  ASSERT_EQ(stage.enemy[0].active, 0);
  EXPECT_EQ(stage.row, 50) << "the freed slot is filled on the next played frame, not before";
  run.Frame();
  EXPECT_EQ(stage.row, 51);
  EXPECT_EQ(stage.enemy[0].active, 1);
  EXPECT_DOUBLE_EQ(stage.enemy[0].x, 700);
  EXPECT_DOUBLE_EQ(stage.enemy[0].y, 60);
}

TEST(Schedule, TimesBeyondAnyFramePlayAsTheyRead) {
  // A time that reads as no number is 0; a time below the int range enters at
  // once; one above it waits for ever, and every record behind it with it.
  StageGame run("time,x,y,name,extra1,extra2,radius,hp\r\n"
                "nan,100,100,enemy,1,2,10,1\r\n"
                "-99999999999,150,100,enemy,20240101,-99999999999,10,1\r\n"
                "99999999999,200,100,enemy,1,2,10,1\r\n"
                "0,250,100,enemy,1,2,10,1\r\n");
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Frame();
  EXPECT_EQ(stage.row, 2);
  EXPECT_EQ(stage.enemy[1].extra1, 20240101);
  EXPECT_EQ(stage.enemy[1].extra2, INT_MIN);

  run.Frames(600);
  EXPECT_EQ(stage.row, 2);
  EXPECT_EQ(stage.enemy[2].active, 0);
}

TEST(Schedule, TheStageClockStopsAtTheIntRangeAndARecordThereStillEnters) {
  StageGame run(Phase({Record(INT_MAX, 200, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.time = INT_MAX - 2;   // 414 days of play
  run.Frames(2);
  EXPECT_EQ(stage.row, 0);
  EXPECT_EQ(stage.time, INT_MAX);
  run.Frames(3);
  EXPECT_EQ(stage.row, 1);
  EXPECT_EQ(stage.time, INT_MAX) << "the clock holds rather than wrap";
  EXPECT_DOUBLE_EQ(stage.enemy[0].x, 200);
}
