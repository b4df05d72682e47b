// The board: quarter turns and their status codes, taps, water passing piece by piece, the win
// and its 0.5 s hold, the camera's framing, and a level that cannot be read.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Text.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/Constants.h"
#include "minigame/GamePlayMiniGameGUI.h"
#include "tests/minigame/BoardFixture.h"

namespace minigametest {
namespace {

class BoardTest : public BoardFixture {};

// Source, a straight piece and the target in one row: joined from the start.
std::shared_ptr<SheetLevelData> Joined() { return Sheet({{"115", "125", "245"}}); }

TEST_F(BoardTest, TheWinComesOnceAndOnlyAfterTheTargetHasHeldWaterForHalfASecond) {
  MinigameManager* m = Build(Joined());
  Frames(1);
  ASSERT_EQ(m->PipeList().size(), 3u);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::IsCheckWin) << "the target is wet at once";
  // Frame 1 already counts towards the hold, so this makes 29 frames, about 0.483 s; the next one
  // completes 30 frames, which is 0.5 s.
  Frames(28);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::IsCheckWin) << "29 frames are less than 0.5 s";
  Frames(1);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Win);
  // The win screen waits for the water itself: 0.5 s through the straight piece.
  Seconds(3);
  EXPECT_TRUE(m->WinShown());
  EXPECT_EQ(log.Count("open Win UI"), 1u) << "the water keeps flowing, the screen opens once";
  EXPECT_TRUE(At(0, 1)->GetIsReadyPassWater());
}

TEST_F(BoardTest, WaterPassesAStraightInHalfASecondAndACurveIn103) {
  // Source, straight, then a curve joining west and south over a straight leading nowhere.
  Build(Sheet({{"115", "125", "134"}, {"0", "0", "125"}}));
  Frames(1);
  Pipe* straight = At(0, 1);
  Pipe* curve = At(0, 2);
  ASSERT_NE(curve, nullptr);
  // Being joined to the source wets the curve on the first frame, before the straight has let the
  // water through. GetHasWater tells of the connection, GetIsReadyPassWater of the timed flow.
  EXPECT_TRUE(curve->GetHasWater());
  // Starts at 1 for the frame already stepped above. The cap of 600 frames, 10 s, turns water that
  // never passes into a failed check instead of an endless loop.
  int frames = 1;
  while (!straight->GetIsReadyPassWater() && frames < 600) Frames(1), ++frames;
  EXPECT_EQ(frames, 30);
  // Counted afresh once the straight is ready, because the curve's passing time follows the
  // straight's rather than running beside it.
  frames = 0;
  while (!curve->GetIsReadyPassWater() && frames < 600) Frames(1), ++frames;
  EXPECT_NEAR(frames * kFrame, Pipe::CurvyPassTime, kFrame);
  EXPECT_TRUE(curve->GetIsWaterEnable()) << "its entrance shows the jet";
  EXPECT_FALSE(At(1, 2)->GetHasWater()) << "a horizontal piece under a curve opening south";
  // Turning the straight out drains everything beyond it once the turn has begun.
  straight->RotatePipe(0.5f);
  // Two frames take the piece off its right angle, where it joins nothing, so the curve behind it
  // is cut off long before the turn ends.
  Frames(2);
  EXPECT_FALSE(straight->GetHasWater());
  EXPECT_FALSE(curve->GetHasWater());
  EXPECT_FALSE(curve->GetIsReadyPassWater());
  EXPECT_FALSE(curve->GetIsWaterEnable());
}

TEST_F(BoardTest, ATargetThatDriesBeforeHalfASecondGoesBackToPlayAndTheHoldStartsOver) {
  MinigameManager* m = Build(Joined());
  // Ten frames are about 0.17 s, well inside the hold, so the win is still open when the turn
  // begins.
  Frames(10);
  ASSERT_EQ(m->GameStatus(), MiniGameStatus::IsCheckWin);
  Pipe* straight = At(0, 1);
  straight->RotatePipe(0.5f);  // the board would ignore a tap now; a turn already running does this
  Frames(2);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Play);
  // Compared exactly, since the hold time must be reset and not merely stopped; a remainder would
  // shorten the next hold.
  EXPECT_EQ(m->TimeCheckWin(), 0.0f);
  Seconds(1);
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Play) << "vertical now: the target stays dry";
  // The second quarter lays the straight level again, and the loop below waits until the turn has
  // brought the water back to the target.
  straight->RotatePipe(0.5f);
  int frames = 0;
  while (m->GameStatus() != MiniGameStatus::IsCheckWin && frames < 600) Frames(1), ++frames;
  // The loop above ended on the first wet frame, which is one of the 30 the hold needs, so 29 are
  // left to count.
  frames = 0;
  while (m->GameStatus() == MiniGameStatus::IsCheckWin && frames < 600) Frames(1), ++frames;
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Win);
  EXPECT_EQ(frames, 29) << "a full 0.5 s again (the first wet frame counts)";
}

TEST_F(BoardTest, QuarterTurnsQueueAndStepTheStatusCode) {
  MinigameManager* m = Build(Sheet({{"115", "131", "0", "125", "135", "121"}}));
  Frames(1);
  Pipe* curve = At(0, 1);
  Pipe* straight = At(0, 3);
  // Two taps in quick succession: half a turn.
  curve->RotatePipe(0.5f);
  Frames(3);
  // The second call has to arrive during the first turn; if the curve already rested at 90
  // degrees, this would not test queueing.
  ASSERT_FALSE(PipeGrid::IsRightAngle(curve->Yaw())) << "mid-turn";
  curve->RotatePipe(0.5f);
  // The second turn adds to the first one's aim and not to the present yaw: 0 to 90, then to 180.
  EXPECT_EQ(curve->RotateTarget(), 180.0f);
  Seconds(1);
  EXPECT_NEAR(curve->Yaw(), 180.0f, 0.01f);
  EXPECT_EQ(curve->GetPipeStatus(), PipeStatus::BottomLeft);
  // The last two quarters of the circle: BottomLeft steps to BottomRight, then to TopLeft.
  curve->RotatePipe(0);
  curve->RotatePipe(0);
  EXPECT_EQ(curve->GetPipeStatus(), PipeStatus::TopLeft) << "the cycle closes";
  straight->RotatePipe(0);
  EXPECT_EQ(straight->GetPipeStatus(), PipeStatus::Vertical);
  straight->RotatePipe(0);
  EXPECT_EQ(straight->GetPipeStatus(), PipeStatus::Horizontal);
  // Codes outside their cycle stay as they are.
  At(0, 4)->RotatePipe(0);
  // "135" was read as None because 5 is no curve code, and turning does not bring None into the
  // cycle.
  EXPECT_EQ(At(0, 4)->GetPipeStatus(), PipeStatus::None);
  At(0, 5)->RotatePipe(0);
  EXPECT_EQ(At(0, 5)->GetPipeStatus(), PipeStatus::None);
  (void)m;
}

TEST_F(BoardTest, APieceRestingAHairOffARightAngleTurnsOnFromWhereItRests) {
  // Curves set up turned read back a hair off their right angle (180.000005 for -180); the first
  // tap must still take them a quarter on, not back towards where the last turn aimed.
  Build(Sheet({{"115", "132", "133", "134"}}));
  Frames(1);
  // Column and the yaw expected one quarter on: the curve coded "133" starts at 180 and must end
  // at 270, and "134" passes the full circle to end at 0.
  const std::vector<std::pair<int, float>> cases = {{1, 180.0f}, {2, 270.0f}, {3, 0.0f}};
  for (auto [column, after] : cases) At(0, column)->RotatePipe(0.5f);
  Seconds(1);
  for (auto [column, after] : cases) {
    SCOPED_TRACE(column);
    const float yaw = At(0, column)->Yaw();
    // Wraps the difference into -180 to 180 so that yaws on either side of zero compare as close.
    // For an expected 0 and a yaw of 359.995, 899.995 leaves 179.995 after fmod, and taking off
    // 180 gives -0.005.
    EXPECT_NEAR(std::fmod(yaw + 360.0f - after + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f) << yaw;
  }
}

TEST_F(BoardTest, TapsTurnOnlyStraightsAndCurvesAndOnlyInPlay) {
  MinigameManager* m = Build(Sheet({{"115", "131", "245"}, {"0", "126"}}));
  Frames(1);
  // The curve does not yet join source and target, so the target is dry and taps count.
  ASSERT_EQ(m->GameStatus(), MiniGameStatus::Play);
  Pipe* source = At(0, 0);
  Pipe* curve = At(0, 1);
  Pipe* target = At(0, 2);
  // Kept from the start because these two pieces need not rest at 0; the exact comparison below
  // then shows that they never moved.
  const float sourceYaw = source->Yaw(), targetYaw = target->Yaw();
  TapCell(0, 0);
  TapCell(0, 2);
  TapCell(1, 0);  // empty
  Seconds(1);
  EXPECT_EQ(source->Yaw(), sourceYaw);
  EXPECT_EQ(target->Yaw(), targetYaw);
  // Taps on both neighbours must not spill over onto the curve between them.
  EXPECT_NEAR(curve->Yaw(), 0.0f, 0.01f);
  TapCell(0, 1);
  Seconds(1);
  EXPECT_NEAR(curve->Yaw(), 90.0f, 0.01f);
  TapCell(1, 1);
  Seconds(1);
  // A straight coded Vertical starts at yaw 0 like a horizontal one, so a single tap ends at 90.
  EXPECT_NEAR(At(1, 1)->Yaw(), 90.0f, 0.01f);
}

TEST_F(BoardTest, ATapOnAWidgetOverAPipeIsTheWidgetsAlone) {
  // The fixture brings up no event system; this test needs one so that the panel can claim the
  // pointer.
  engine::EventSystem::Of(world);
  Build(Sheet({{"115", "131", "245"}}));
  engine::GameObject* screen = world.CreateGameObject("Screen");
  screen->AddComponent<engine::Canvas>();
  engine::GameObject* panel = world.CreateGameObject("Panel", screen->transform());
  auto* rect = panel->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so it
  // lies over every cell.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<engine::UIImage>();
  Frames(1);
  TapCell(0, 1);
  Seconds(1);
  EXPECT_NEAR(At(0, 1)->Yaw(), 0.0f, 0.01f) << "the panel took the tap";
  // The same tap turns the curve once the panel is gone, which shows that the first tap was aimed
  // well and was held back by the panel.
  panel->SetActive(false);
  TapCell(0, 1);
  Seconds(1);
  EXPECT_NEAR(At(0, 1)->Yaw(), 90.0f, 0.01f);
}

TEST_F(BoardTest, TapsDoNothingWhileTheTargetIsWetOrOnceWon) {
  MinigameManager* wet = Build(Joined());
  Frames(1);
  ASSERT_EQ(wet->GameStatus(), MiniGameStatus::IsCheckWin);
  const float yaw = wet->PipeList()[1]->Yaw();
  // Tries both ways in: the manager's own tap handler, then a pointer press through the input.
  wet->TapAt({0, 0});
  TapCell(0, 1);
  EXPECT_EQ(wet->PipeList()[1]->Yaw(), yaw);
  // Nor once won.
  Seconds(1);
  ASSERT_EQ(wet->GameStatus(), MiniGameStatus::Win);
  // After the win even a direct call leaves the piece still, whereas during the hold a direct call
  // does turn it, as the test of the drying target relies on.
  wet->PipeList()[1]->RotatePipe(0.5f);
  Seconds(1);
  EXPECT_EQ(wet->PipeList()[1]->Yaw(), yaw);
}

TEST_F(BoardTest, ASevenBySevenBoardIsFramedAtItsPointWithA6315DegreeView) {
  std::vector<std::vector<std::string>> rows(8, std::vector<std::string>{"0"});
  rows[0] = {"110"};
  rows[7] = {"0", "0", "0", "0", "245"};
  Build(Sheet(rows));
  engine::GameObject* rig = world.CreateGameObject("Camera Rig");
  auto* framing = rig->AddComponent<CameraMinigameManager>();
  // Both references must be set before the next frame, since the view is checked right after it.
  framing->ReadData = reader;
  framing->minigameCamera = camera;
  Frames(1);
  // The target at row 7, column 4 sets both counts. It reaches two columns and one row further,
  // and counts are one more than the last index: 4 + 2 + 1 = 7 and 7 + 1 + 1 = 9.
  EXPECT_EQ(reader->CurrentLevel.ColumeCount, 7);
  EXPECT_EQ(reader->CurrentLevel.RowCount, 9);
  const engine::Vector3 at = follow->transform()->Position();
  EXPECT_EQ(at, engine::Vector3(-2, 0, -3));
  EXPECT_NEAR(camera->fieldOfView, 63.15f, 1e-4f);
}

TEST_F(BoardTest, AnUnreadableLevelLeavesAnEmptyBoardAMessageAndTheWayBack) {
  // Created before the board so that there is a controller to hold the screen when the level fails
  // to read.
  auto* screens = world.CreateGameObject("Screens")->AddComponent<KeloExtension::GUI::GUIController>();
  MinigameManager* m = Build(Sheet({{"115", "1x5", "245"}}));
  Frames(2);
  // The source and target cells are readable, yet one bad cell discards them as well.
  EXPECT_TRUE(m->PipeList().empty());
  // Columns are named from 1, so the cell at index 1 is Colume2.
  EXPECT_NE(m->LevelError().find("Colume2"), std::string::npos) << m->LevelError();
  EXPECT_TRUE(log.Contains("is not a whole number"));
  EXPECT_EQ(m->GameStatus(), MiniGameStatus::Play) << "the game goes on";
  auto* screen = dynamic_cast<GamePlayMiniGameGUI*>(screens->GetGUI(GuiNameR::GamePlayMiniGame));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->messageText.Get(), nullptr);
  EXPECT_TRUE(screen->messageText->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(screen->messageText->text().empty());
  ASSERT_NE(screen->BackToGameButton.Get(), nullptr);
  // The way back needs both: a button that accepts presses and one that is active along with all
  // its parents.
  EXPECT_TRUE(screen->BackToGameButton->interactable());
  EXPECT_TRUE(screen->BackToGameButton->gameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace minigametest
