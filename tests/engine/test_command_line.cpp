/*
 * Exercises the two text parsers a run can be driven by: parseCommandLine, which turns arguments
 * into an options value, and parsePointerScript, which turns script text into a list of commands.
 * Both hand failure back as data: the first gives an empty result and fills the err string passed
 * in, the second gives an object whose ok() is false and whose error holds the text. Refused input
 * is matched by a fragment of the message, so the wording around that fragment can change freely.
 */
#include <gtest/gtest.h>

#include "engine/app/command_line.h"
#include "engine/app/pointer_script.h"

using namespace engine;

TEST(CommandLine, ParsesEveryOption) {
  std::string err;
  auto cl = parseCommandLine({"--headless", "--render", "--data-dir", "/tmp/x", "--frames", "100", "--script", "s.txt",
                              "--screenshot", "o.png", "--seed", "7", "--device", "notch", "--scene", "GamePlay"}, err);
  ASSERT_TRUE(cl) << err;
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->render);
  EXPECT_EQ(cl->dataDir, "/tmp/x");
  EXPECT_EQ(cl->frames, 100);
  EXPECT_EQ(cl->scriptFile, "s.txt");
  EXPECT_EQ(cl->screenshotFile, "o.png");
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->device, "notch");
  EXPECT_EQ(cl->scene, "GamePlay");
}

TEST(CommandLine, NumbersUpToTheirLimitsAreTaken) {
  std::string err;
  // The largest values the two options take, 2^31 - 1 and 2^64 - 1; one more of either is refused
  // in the table of the next test.
  auto cl = parseCommandLine({"--frames", "2147483647", "--seed", "18446744073709551615"}, err);
  ASSERT_TRUE(cl) << err;
  EXPECT_EQ(cl->frames, 2147483647);
  EXPECT_EQ(cl->seed, 18446744073709551615u);
  cl = parseCommandLine({"--frames", "0"}, err);
  ASSERT_TRUE(cl) << err;
  EXPECT_EQ(cl->frames, 0);
}

TEST(CommandLine, RejectsWithAClearMessage) {
  struct Case { std::vector<std::string> args; const char* message; };
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-3"}, "whole number"},
      // Numbers beyond the option's range are refused, never wrapped into another run.
      {{"--frames", "2147483648"}, "from 0 to 2147483647, not '2147483648'"},
      {{"--frames", "4294967296"}, "from 0 to 2147483647"},
      {{"--frames", "99999999999999999999999"}, "from 0 to 2147483647"},
      {{"--frames", "+5"}, "whole number"},
      {{"--frames", " 5"}, "whole number"},
      {{"--frames", "5x"}, "whole number"},
      {{"--frames", ""}, "whole number"},
      {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "whole number"},
      {{"--device", "toaster"}, "unknown device profile"},
      {{"--data-dir", "--headless"}, "needs a value"},
  };
  for (const Case& c : cases) {
    // A fresh string per case, so a message left by an earlier case cannot satisfy this one.
    std::string err;
    EXPECT_FALSE(parseCommandLine(c.args, err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(PointerScript, ParsesCommandsAndComments) {
  auto s = parsePointerScript("# a stroke\nwait 0.5\npress 1 -2.5\n  move 2 3  # along\n\nrelease\nclick btnNext\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_FLOAT_EQ(s.commands[0].a, 0.5f);
  EXPECT_EQ(s.commands[1].kind, ScriptCommand::Kind::Press);
  EXPECT_FLOAT_EQ(s.commands[1].b, -2.5f);
  // Lines count from 1 and a comment line counts too: comment 1, wait 2, press 3, move 4.
  EXPECT_EQ(s.commands[2].line, 4);
  EXPECT_EQ(s.commands[4].name, "btnNext");
}

TEST(PointerScript, MalformedLinesNameTheLine) {
  for (const char* text : {"jump 1 2", "press 1", "move a b", "wait", "wait -1", "release now", "click", "wait 1e999"}) {
    auto s = parsePointerScript(std::string("wait 1\n") + text + "\n");
    EXPECT_FALSE(s.ok()) << text;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s.error.rfind("line 2:", 0), 0u) << s.error;
    EXPECT_TRUE(s.commands.empty());
  }
}
