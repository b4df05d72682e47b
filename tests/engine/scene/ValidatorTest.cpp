/*
 * Runs the asset validator in process over a folder of broken fixtures and over the engine's own
 * samples, then runs it as a command-line tool, and compares each result with fixed expectations.
 * The broken folder feeds both the first and the last test, so a file added there changes the
 * expected count in the two of them and perhaps the error list too. The tool test reads the
 * child's output to its end before it collects the exit status.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "engine/scene/AssetValidator.h"

using namespace engine;

namespace {

const std::string kFixtures = std::string(AQUARIUM_TEST_FIXTURES) + "/scene";

TEST(ValidatorTest, ListsEveryProblemOfTheBrokenFixturesOnce) {
  const ValidationReport report = ValidateAssets(kFixtures);
  EXPECT_EQ(report.files, 10u);  // every scene, template, data asset and sprite settings file
  // In file order; within a file, objects and components come before their fields.
  const std::vector<std::string> expected = {
      "Datas/Broken.asset.json: Recipe.ID: expected a string, got the number 7",
      "Datas/Broken.asset.json: Recipe.steps[0].vale: unknown field (did you mean 'value'?)",
      "Datas/Broken.asset.json: Recipe.next: no Recipe at 'Datas/Nothing' (no file Datas/Nothing with .asset.json)",
      "Datas/Broken.asset.json: Recipe.model: no template at 'Templates/Nothing' (no file Templates/Nothing with "
      ".template.json)",
      "Scenes/BadJson.scene.json: line 4, column 5: objects[0]: bad JSON: syntax error while parsing object - unexpected '{'; "
      "expected '}'",
      "Scenes/Broken.scene.json: Tank: Spinner: unknown component type",
      "Scenes/Broken.scene.json: Ghost: template: no template at 'Templates/Lost' (no file Templates/Lost with "
      ".template.json)",
      "Scenes/Broken.scene.json: Tank: Probe.speed: expected a number, got a string \"fast\"",
      "Scenes/Broken.scene.json: Tank: Probe.target: no object with id \"nobody\" in this file",
      "Scenes/Broken.scene.json: Tank: Probe.peer: Beach (id \"beach\") has no Probe",
      "Scenes/Broken.scene.json: Tank: Probe.note: no text at 'Texts/missing' (no file Texts/missing with .txt, .json, "
      ".csv)",
      "Scenes/Broken.scene.json: Tank: Probe.cuont: unknown field (did you mean 'count'?)",
      "Sprites/Broken.sprite.json: Sprite.pivott: unknown field (did you mean 'pivot'?)",
      "Sprites/Broken.sprite.json: Sprite.image: no Image at 'Sprites/missing' (no file Sprites/missing with .png, .jpg, "
      ".jpeg)",
      "Templates/Loop2.template.json: Loop2/Loop: template: 'Templates/Loop' contains itself: Templates/Loop -> "
      "Templates/Loop2 -> Templates/Loop",
  };
  // Whole vectors are compared, so order, wording and repeats all matter: one problem reported
  // twice fails just as a missing one does.
  EXPECT_EQ(report.errors, expected) << ::testing::PrintToString(report.errors);
  EXPECT_TRUE(report.warnings.empty());
}

TEST(ValidatorTest, TheEngineSamplesAreValid) {
  const ValidationReport report = ValidateAssets(AQUARIUM_ASSET_DIR, "Engine");
  // Pinning the count keeps a run that found no files from passing as valid.
  EXPECT_EQ(report.files, 2u);
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.errors);
}

TEST(ValidatorTest, TheToolPrintsTheErrorsAndFailsOnBrokenFiles) {
  if (!std::filesystem::exists(VALIDATE_ASSETS_EXE)) GTEST_SKIP() << "validate_assets is not built";
  // The quotes keep a space in either path from splitting the command. Only standard output comes
  // through the pipe, so errors printed elsewhere would not be found below.
  FILE* pipe = popen((std::string("'") + VALIDATE_ASSETS_EXE + "' '" + kFixtures + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  // pclose waits for the child and returns a wait status, not the exit code. WEXITSTATUS means
  // something only after WIFEXITED holds, hence the assertion between them.
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  // Exactly 1, because a shell that cannot find the program exits with 127.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("error: Scenes/BadJson.scene.json: line 4, column 5: objects[0]: bad JSON"), std::string::npos) << out;
  EXPECT_NE(out.find("10 files checked"), std::string::npos) << out;
}

}  // namespace
