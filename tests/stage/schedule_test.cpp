// Phase files and how their records enter the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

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

TEST(PhaseFile, RowsWithNumbersBeyondTheBoundAreSkippedWithALineEach) {
  struct Case {
    const char* row;
    bool kept;
  };
  const Case cases[] = {
      {"0,nan,100,enemy,1,2,10,1", false},
      {"0,100,inf,enemy,1,2,10,1", false},
      {"0,-inf,100,enemy,1,2,10,1", false},
      {"0,1e300,100,enemy,1,2,10,1", false},
      {"0,100,100,enemy,1,2,1e300,1", false},
      {"0,100,100,enemy,1,2,nan,1", false},
      {"99999999999,100,100,enemy,1,2,10,1", false},   // saturates at the int range
      {"1000001,100,100,enemy,1,2,10,1", false},
      {"0,100,100,enemy,-1000001,2,10,1", false},
      {"0,100,100,enemy,1,2147483647,10,1", false},
      {"-1000000,1000000,-1000000,enemy,1000000,-1000000,1000000,1", true},   // the bound itself
      {"0,100,100,enemy,1,2,10,-99999999999", true},   // hp is free
  };
  std::string body = kHeader + "\r\n";
  for (const Case& c : cases) body += std::string(c.row) + "\r\n";
  test_support::TempFolder folder;
  test_support::TempFolder::WriteFile("phase.csv", body);
  testing::internal::CaptureStderr();
  ENEMY_CSV schedule("phase.csv");
  const std::string message = testing::internal::GetCapturedStderr();

  std::size_t kept = 0;
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const std::string row = "phase.csv: data row " + std::to_string(index + 1) + " ";
    EXPECT_EQ(message.find(row) == std::string::npos, cases[index].kept) << cases[index].row << "\n" << message;
    if (cases[index].kept) ++kept;
  }
  ASSERT_EQ(schedule.list.size(), kept);
  EXPECT_DOUBLE_EQ(schedule.list[0]->x, 1000000);
  EXPECT_EQ(schedule.list[1]->hp, INT_MIN);
  EXPECT_EQ(static_cast<std::size_t>(std::count(message.begin(), message.end(), '\n')), std::size(cases) - kept);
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
