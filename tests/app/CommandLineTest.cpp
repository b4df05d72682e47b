/*
 * Hands lists of words to ParseCommandLine and checks the two parts of its result, an error text
 * and the filled options. An empty error means the line was accepted, so the tests of accepted
 * lines check it before they trust the options. The refusals are a table of bad lines, each with
 * text its error has to contain.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  const auto r = ParseCommandLine({"--profile", "/tmp/p", "--headless", "--seconds", "2.5", "--seed", "42",
                                   "--autoplay", "--input", "in.jsonl", "--record", "out.jsonl", "--screenshot",
                                   "shot@home.png@1.5", "--size", "1280x720", "--stats"});
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_EQ(o.profileDir, "/tmp/p");
  EXPECT_TRUE(o.headless);
  // seconds and seed are optionals, so an option that was not given can be told from one given as
  // 0.
  EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.inputFile, "in.jsonl");
  EXPECT_EQ(o.recordFile, "out.jsonl");
  EXPECT_EQ(o.screenshot->file, "shot@home.png");  // the last '@' separates the time
  EXPECT_FLOAT_EQ(o.screenshot->seconds, 1.5f);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  EXPECT_TRUE(o.stats);
}

TEST(CommandLineTest, PrefsTakesTheRestAndProfileAnywhere) {
  // The words after "prefs" go to prefsArgs in their order, but --profile and its value are taken
  // out wherever they stand: of these six words four remain.
  const auto r = ParseCommandLine({"prefs", "set", "COIN", "int", "500", "--profile", "/tmp/p"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.prefsCommand);
  EXPECT_EQ(r.options.prefsArgs, (std::vector<std::string>{"set", "COIN", "int", "500"}));
  EXPECT_EQ(r.options.profileDir, "/tmp/p");
}

TEST(CommandLineTest, AdsFillByDefaultAndOtherwiseAsAsked) {
  EXPECT_EQ(ParseCommandLine({}).options.ads, sdk::AdFill::Fill);
  const std::vector<std::pair<std::string, sdk::AdFill>> cases = {
      {"fill", sdk::AdFill::Fill}, {"none", sdk::AdFill::None}, {"fail", sdk::AdFill::Fail}};
  for (const auto& [word, fill] : cases) {
    const auto r = ParseCommandLine({"--ads", word});
    ASSERT_EQ(r.error, "") << word;
    EXPECT_EQ(r.options.ads, fill) << word;
  }
}

TEST(CommandLineTest, ClockStartsAtTheGivenLocalTime) {
  EXPECT_FALSE(ParseCommandLine({}).options.clock.has_value());
  const auto r = ParseCommandLine({"--clock", "2027-01-01T23:45:00"});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.options.clock.has_value());
  // The text names no time zone and is read as local time. It prints with a space where the input
  // has a 'T'; the form with the space is refused as input.
  EXPECT_EQ(r.options.clock->Kind(), DateTimeKind::Local);
  EXPECT_EQ(r.options.clock->ToString(), "2027-01-01 23:45:00");
}

TEST(CommandLineTest, DefaultsWithoutArguments) {
  const auto r = ParseCommandLine({});
  ASSERT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.seconds.has_value());
  EXPECT_EQ(r.options.width, 540);
  EXPECT_EQ(r.options.height, 960);
  EXPECT_FALSE(r.options.profileDir.empty());
}

TEST(CommandLineTest, RefusesBadValuesNamingTheOption) {
  // Each entry pairs the words with text the error must contain. Some look right at first: 1e999
  // is a number but too large for a double, 2027-02-30 has the right shape but is no day, and 0x0
  // has two sizes but no area.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--seconds", "two"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds needs a finite number of seconds >= 0, got 'inf'"},
      {{"--seconds", "-inf"}, "--seconds needs a finite number"},
      {{"--seconds", "nan"}, "--seconds needs a finite number"},
      {{"--seconds", "1e999"}, "--seconds needs a finite number"},
      {{"--screenshot", "shot.png@inf"}, "--screenshot"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "0x0"}, "--size"},
      {{"--screenshot", "shot.png"}, "--screenshot"},
      {{"--screenshot", "shot.png@soon"}, "--screenshot"},
      {{"--profile"}, "--profile"},
      {{"--fly"}, "--fly"},
      {{"--ads", "some"}, "--ads"},
      {{"--ads"}, "--ads"},
      {{"--clock", "2027-01-01 23:45:00"}, "--clock"},
      {{"--clock", "2027-02-30T10:00:00"}, "--clock"},
      {{"--clock", "tonight"}, "--clock"},
      {{"--clock"}, "--clock"},
  };
  for (const auto& [args, name] : cases) {
    const auto r = ParseCommandLine(args);
    // args[0] exists because no entry has an empty word list.
    EXPECT_NE(r.error.find(name), std::string::npos) << "args: " << args[0] << " -> " << r.error;
  }
}
