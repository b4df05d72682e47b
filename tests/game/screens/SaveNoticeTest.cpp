// The play screen tells the player when progress cannot be saved, and why, and stops as soon
// as saving works again.
#include "BagPanelFixture.h"
#include "game/screens/SaveNoticeR.h"
#include "tests/engine/prefs/FullDiskVfs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

namespace bagtest {
namespace {

class SaveNoticeTest : public BagPanelFixture {
 public:
  void SetUp() override {
    GameObject* tmpl = Resources::Load<GameObject>("GUI/PlayGUI");
    ASSERT_NE(tmpl, nullptr);
    screen = world.Instantiate(*tmpl);
    noticer = screen->GetComponent<SaveNoticeR>();
    ASSERT_NE(noticer, nullptr);
    Transform* t = screen->transform()->Find("Safe Area/Save Notice");
    ASSERT_NE(t, nullptr);
    notice = t->gameObject();
    ASSERT_NE(t->Find("Message"), nullptr);
    text = t->Find("Message")->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
  }
  // What the player reads, or nothing when the notice is hidden.
  std::string Shown() { return notice->ActiveInHierarchy() ? text->text() : std::string(); }

  GameObject* screen = nullptr;
  SaveNoticeR* noticer = nullptr;
  GameObject* notice = nullptr;
  Text* text = nullptr;
};

TEST_F(SaveNoticeTest, SaysWhyProgressCannotBeSavedUntilItCanAgain) {
  PrefsStore& store = *world.GetService<PrefsStore>();
  prefs_test::TempDir dir;
  prefs_test::WriteBytes(dir / "file", "x");
  Frames(2);
  EXPECT_EQ(Shown(), "");

  EXPECT_FALSE(store.Open(dir / "file"));  // a profile that cannot be opened
  Frames(1);
  EXPECT_EQ(Shown(), noticer->notOpenMessage);
  EXPECT_NE(noticer->notOpenMessage, "");

  prefs_test::FullDiskVfs vfs;
  ASSERT_TRUE(store.Open(dir.Path()));
  Frames(1);
  EXPECT_EQ(Shown(), "");

  vfs.SetFull(true);
  store.SetString("BIG", std::string(200000, 'z'));
  EXPECT_FALSE(store.Save());
  Frames(1);
  EXPECT_EQ(Shown(), noticer->noRoomMessage);
  EXPECT_NE(noticer->noRoomMessage.find("disk is full"), std::string::npos);

  vfs.SetFull(false);
  EXPECT_TRUE(store.Save());
  Frames(1);
  EXPECT_EQ(Shown(), "");
  store.Close();  // before the file system it opened on goes
}

}  // namespace
}  // namespace bagtest
