/*
 * Drives the console with text lines against the Yard scene and checks what it prints, what it
 * changes and how it fails. A test usually loads the scene first, which also runs one frame, so
 * frame and update counts start at 1. Lines given to Get or RunLine throw ConsoleError when they
 * are bad; lines given to Run go through RunScript, which turns such an error into a status of 1
 * and a message with the script's name and line number. The expected numbers rest on the fixture's
 * field values and its step of 1/60 s.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng::testing_console {
namespace {

// In the value tests `printed` is the whole output without its line break; in
// BadLinesNameWhatWasWrong it is a part of the error text, and `expression` is then a full command
// line.
struct Case {
    const char* expression;
    const char* printed;
};

// Get removes just the final line break, so spaces, brackets and commas must match exactly.
// Root/Other's `other` prints null because the scene never assigns it.
TEST_F(ConsoleTest, ValuesPrintInTheirForms) {
    LoadYard();
    const Case cases[] = {
        {"Probe.gold", "42"},
        {"Probe.speed", "0.1"},  // shortest text that reads back the same float
        {"Probe.flag", "true"},
        {"Probe.label", "two words"},
        {"Probe.offset", "(1, 2.5, -3)"},
        {"Probe.turn", "(0, 0, 0, 1)"},  // x, y, z, w
        {"Probe.tint", "(1, 0.5, 0, 1)"},
        {"Probe.gear", "Drive"},
        {"Probe.panel", "Root/Panel"},  // a reference prints its object's path
        {"Root/Other:Probe.other", "null"},
        {"Probe.other", "Root/Other"},  // a component reference: its object's path
        {"Probe.levels[0].missions[1].timers", "[1.5, 2]"},
        {"Probe.levels[0]",
         "{name: first, missions: [{reward: 100, timers: []}, {reward: 250, timers: [1.5, 2]}]}"},
        {"Root:Transform.localPosition", "(0, 0, 0)"},
        {"Scene.name", "Yard"},
        {"Scene.index", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.expression), c.printed) << c.expression;
}

// Each index or name applies to the value before it. Probe.levels[0].missions[1].timers[1] goes
// from Root's Probe to the level "first", to its mission with reward 250, to the second of the
// timers 1.5 and 2, and prints 2.
TEST_F(ConsoleTest, PathsFollowIndicesRecordsAndReferences) {
    LoadYard();
    const Case cases[] = {
        {"Probe.levels[0].name", "first"},
        {"Probe.levels[0].missions[1].timers[1]", "2"},
        {"Probe.levels[0].missions.Count", "2"},
        {"Probe.panel.activeSelf", "false"},
        {"Probe.panel.activeInHierarchy", "false"},
        {"Probe.panel.name", "Panel"},
        {"Probe.panel.tag", "Finish"},
        {"Probe.panel.path", "Root/Panel"},
        {"Probe.other.gold", "7"},           // a field of the referenced component
        {"Probe.other.activeSelf", "true"},  // and its object's own values
        {"Root/Other:Probe.gold", "7"},
        {"Tower:Marker.value", "5"},   // the named type's field on a derived component
        {"Tower:Marker.range", "30"},  // and the derived type's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.expression), c.printed) << c.expression;
}

TEST_F(ConsoleTest, TheComponentIsTheStaticInstanceElseTheFirstActiveOne) {
    LoadYard();
    // Spare's Probe is the first active one, but Root's is the static instance.
    EXPECT_EQ(Get("Probe.gold"), "42");
    // The part before the colon is an object path; it picks that object's own component and passes
    // over the static instance.
    EXPECT_EQ(Get("Spare:Probe.gold"), "3");
    // Marker has no instance: Sleeper's is inactive, so Awake's is taken, unless a path names it.
    EXPECT_EQ(Get("Marker.value"), "2");
    // An inactive object can still be reached when its path is given.
    EXPECT_EQ(Get("Sleeper:Marker.value"), "1");
}

TEST_F(ConsoleTest, SetReadsThePrintedForms) {
    LoadYard();
    struct SetCase {
        const char* expression;
        const char* written;
        const char* printed;
    } cases[] = {
        {"Probe.gold", "-7", "-7"},
        {"Probe.speed", "2.5", "2.5"},
        {"Probe.speed", "3", "3"},  // an integer for a float
        {"Probe.flag", "false", "false"},
        {"Probe.label", "\"say \\\"hi\\\"\"", "say \"hi\""},
        {"Probe.label", "plain words", "plain words"},
        {"Probe.offset", "(4, 5.5, 6)", "(4, 5.5, 6)"},
        {"Probe.offset", "1 -0 3", "(1, 0, 3)"},  // without brackets; -0 prints as 0
        {"Probe.turn", "(0, 1, 0, 0)", "(0, 1, 0, 0)"},
        {"Probe.tint", "(0.25, 0.5, 0.75, 1)", "(0.25, 0.5, 0.75, 1)"},
        {"Probe.gear", "Reverse", "Reverse"},
        {"Probe.gear", "1", "Neutral"},
        {"Probe.panel", "Sleeper", "Sleeper"},
        {"Probe.panel", "null", "null"},
        {"Root:Probe.other", "Root/Other", "Root/Other"},
        {"Probe.levels[0].missions[0].reward", "9", "9"},
        {"Probe.levels[0].missions[1].timers[0]", "0.5", "0.5"},
        {"Awake:Transform.position", "(1, 2, 3)", "(1, 2, 3)"},
        {"Time.timeScale", "0.5", "0.5"},
    };
    // The cases share one loaded scene and run in order, so a value set by one is still there for
    // the next. Reading each back through Get shows that the text was stored in the field's own
    // form: gear set to 1 reads as Neutral.
    for (const SetCase& c : cases) {
        console.RunLine(Str("set ", c.expression, " ", c.written));
        EXPECT_EQ(Get(c.expression), c.printed) << c.expression << " " << c.written;
    }
}

TEST_F(ConsoleTest, BadLinesNameWhatWasWrong) {
    LoadYard();
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"get Nobody.gold", "unknown type 'Nobody'"},
        {"get Probe.silver", "Probe has no field 'silver'"},
        {"get Probe.AddGold", "is an action: use call"},
        {"get Probe.levels[3]", "index out of range"},
        {"get Probe.levels[0].missions[0].bonus", "has no field 'bonus'"},
        {"get Probe.gold.value", "is a int; it has no field 'value'"},
        {"get Root/Other:Probe.other.gold", "Probe.other is null"},
        {"get Nowhere:Probe.gold", "no object at 'Nowhere'"},
        {"get Sleeper:Probe.gold", "no Probe on 'Sleeper'"},
        {"get Scene.weather", "unknown value 'Scene.weather'"},
        {"set Probe.gold many", "bad value for Probe.gold: 'many' is not an integer"},
        {"set Probe.offset (1, 2)", "is not a vector (x, y, z)"},
        {"set Probe.gear Sideways", "is not one of Gear"},
        {"set Probe.panel Nowhere", "no GameObject at 'Nowhere'"},
        {"set Probe.panel.activeSelf true", "is read-only"},
        {"set Probe.levels[0] x", "a whole record cannot be set"},
        {"set Probe.gold", "usage: set"},
        {"call Probe.Fly", "Probe has no action 'Fly'"},
        {"call Probe.AddGold", "needs an argument (int)"},
        {"call Probe.AddGold lots", "bad argument for Probe.AddGold"},
        {"call Probe.Break 3", "takes no argument"},
        {"frames -1", "frames: expected a whole number"},
        {"seconds soon", "seconds: expected seconds"},
        {"scene Moon", "cannot load scene 'Moon'"},
        {"active Nowhere", "no object at 'Nowhere'"},
        {"pref set Key 12abc", "bad value '12abc'"},
        {"pref drop Key", "usage: pref"},
        {"expect Probe.gold ~ 3", "unknown comparison '~'"},
        {"expect Probe.gold == lots", "bad value 'lots'"},
        {"expect Probe.offset < (1, 2, 3)", "only == and != apply"},
    };
    // ADD_FAILURE records the failure without leaving the test, so a line that wrongly succeeds
    // does not hide the cases after it. An exception of another type is not caught here and ends
    // the test.
    for (const Case& c : cases) {
        try {
            console.RunLine(c.expression);
            ADD_FAILURE() << c.expression << ": no error";
        } catch (const ConsoleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.printed), std::string::npos)
                << c.expression << ": " << e.what();
        }
    }
}

TEST_F(ConsoleTest, SceneRunsOneFrameSoStartHasRun) {
    // Index 0 is Yard in the build list. The one frame runs Start and a single Update, hence true,
    // 1 and 1.
    EXPECT_EQ(Run("scene 0\nget Probe.started\nget Probe.updates\nget Time.frameCount\n"),
              "true\n1\n1\n");
}

TEST_F(ConsoleTest, FramesAndSecondsRunWholeFramesOfTheStep) {
    LoadYard();
    // The scene's own frame counts as 1, ten more make 11, and 0.5 s at 1/60 s a frame adds 30 to
    // make 41. A count of zero is valid and adds none.
    EXPECT_EQ(Run("frames 10\nget Probe.updates\nseconds 0.5\nget Probe.updates\nframes 0\nget "
                  "Time.frameCount\n"),
              "11\n41\n41\n");
}

// A count or a time no run could finish is a bad line that runs nothing; it used to wrap
// round, run no frame and succeed.
TEST_F(ConsoleTest, RunsTooLongForOneLineAreBadLinesThatRunNothing) {
    LoadYard();
    // 2000000 s at 60 frames a second is 120000000 frames, more than the 100000001 refused as a
    // plain count. The other two cover the largest signed 64-bit number and a time whose frame
    // count fits no integer type.
    const char* tooLong[] = {"frames 100000001", "frames 9223372036854775807", "seconds 1e300",
                             "seconds 2000000"};
    for (const char* line : tooLong) {
        try {
            console.RunLine(line);
            ADD_FAILURE() << line << ": no error";
        } catch (const ConsoleError& e) {
            EXPECT_NE(std::string(e.what()).find("more than a line may run"), std::string::npos)
                << line << ": " << e.what();
        }
    }
    EXPECT_EQ(Get("Time.frameCount"), "1") << "only the scene's frame ran";

    // With a tiny frame step a second is already too many frames.
    Console fine(world, 1e-30f, out);
    // The quotient is about 1e30 frames. This console works on the fixture's world, so the
    // unchanged count below shows that it ran no frame there either.
    EXPECT_THROW(fine.RunLine("seconds 1"), ConsoleError);
    EXPECT_EQ(Get("Time.frameCount"), "1");
}

TEST_F(ConsoleTest, SecondsCountFrameTimeEvenWhenGameTimeStops) {
    LoadYard();
    // The scene's frame ran at normal scale and left the game time at 1/60 s, printed as
    // 0.016666668. With the scale at 0 the 60 further frames raise the count to 61 but add nothing
    // to that time, so the wait still ends.
    EXPECT_EQ(Run("set Time.timeScale 0\nseconds 1\nget Time.frameCount\nget Time.time\n"),
              "61\n0.016666668\n");
}

TEST_F(ConsoleTest, CallRunsActionsAndAnExceptionInsideIsLoggedNotFatal) {
    LoadYard();
    std::vector<std::string> logged;
    Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    // Gold goes from 42 to 47. Break throws at its null reference before it can set gold to -1, so
    // 47 is still there, and the two lines after the call print as usual.
    EXPECT_EQ(Run("call Probe.AddGold 5\ncall Probe.Say \"hello there\"\ncall Probe.Break\n"
                  "get Probe.gold\nget Probe.said\n"),
              "47\nhello there\n");
    // The sink refers to the local `logged`, so it has to be replaced before that vector goes;
    // doing it ahead of the ASSERT below covers the early return too.
    Log::SetSink(previous);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Probe"), std::string::npos) << logged[0];
}

TEST_F(ConsoleTest, ActivePrintsActiveInTheHierarchy) {
    LoadYard();
    EXPECT_EQ(Run("active Root\nactive Root/Panel\nactive Sleeper\n"), "true\nfalse\nfalse\n");
}

// Digits give an int, a decimal point gives a float and quotes give a string. No scene is loaded,
// as preferences live in the store and not in the world.
TEST_F(ConsoleTest, PrefLiteralsChooseTheStoredType) {
    EXPECT_EQ(
        Run("pref set Money 5000\npref set Fuel 2.5\npref set Name \"Big Rig\"\npref set Neg -3\n"
            "pref get Money\npref get Fuel\npref get Name\npref get Missing\npref has Money\npref "
            "has Missing\n"),
        "5000\n2.5\nBig Rig\n<absent>\ntrue\nfalse\n");
    // The printed text alone does not show which type was stored, so the store is also asked
    // directly.
    EXPECT_EQ(Prefs::Get("Money"), std::optional<PrefValue>(5000));
    EXPECT_EQ(Prefs::Get("Fuel"), std::optional<PrefValue>(2.5f));
    EXPECT_EQ(Prefs::Get("Name"), std::optional<PrefValue>(std::string("Big Rig")));
    EXPECT_EQ(Run("pref reset\npref has Money\n"), "false\n");
}

// The comparison follows the type on the left: 42 is held against 42.5 as a number, Drive is above
// Reverse because 2 is above 0, and 0.1 equals 0.10005, 0.00005 away, but not 0.1002, 0.0002 away.
TEST_F(ConsoleTest, ExpectComparesByTheValuesType) {
    LoadYard();
    Prefs::SetInt("Money", 5000);
    struct ExpectCase {
        const char* line;
        bool holds;
    } cases[] = {
        {"expect Probe.gold == 42", true},
        {"expect get Probe.gold != 42", false},
        {"expect Probe.gold < 43", true},
        {"expect Probe.gold <= 42", true},
        {"expect Probe.gold > 42", false},
        {"expect Probe.gold >= 42.5", false},
        {"expect Root:Probe.speed == 0.10005", true},  // floats within 1e-4
        {"expect Root:Probe.speed == 0.1002", false},
        {"expect Root:Probe.speed < 0.10005", false},  // equal within the tolerance is not less
        {"expect Root:Probe.speed <= 0.10005", true},
        {"expect Probe.offset == (1, 2.50001, -3)", true},
        {"expect Probe.offset != (1, 2.5, -3)", false},
        {"expect Probe.flag == true", true},
        {"expect Probe.label == \"two words\"", true},
        {"expect Probe.label == two words", true},
        {"expect Probe.label < zebra", true},
        {"expect Probe.gear == Drive", true},
        {"expect Probe.gear == 2", true},
        {"expect Probe.gear > Reverse", true},
        {"expect Root:Probe.panel == Root/Panel", true},
        {"expect Root:Probe.panel.activeSelf == false", true},
        {"expect Root:Probe.levels[0].missions[1].timers == [1.5, 2]", true},
        {"expect pref Money == 5000", true},
        {"expect pref get Money > 6000", false},
        {"expect pref Missing == <absent>", true},
        {"expect Time.frameCount == 1", true},
    };
    for (const ExpectCase& c : cases) {
        bool held = true;
        try {
            console.RunLine(c.line);
        } catch (const ConsoleError& e) {
            held = false;
            // A bad line throws ConsoleError as well, so the ", got " in the message is what tells
            // a comparison that was made and did not hold from one that could not be read.
            EXPECT_NE(std::string(e.what()).find(", got "), std::string::npos)
                << c.line << ": " << e.what();
        }
        EXPECT_EQ(held, c.holds) << c.line;
    }
}

TEST_F(ConsoleTest, AFailedExpectStopsTheScriptWithStatusOneNamingTheLine) {
    const std::string printed =
        Run("# a comment line\n"
            "\n"
            "scene Yard   # a trailing comment\n"
            "echo before\n"
            "expect Probe.gold == 8\n"
            "echo after\n");
    EXPECT_EQ(printed, "before\n");
    EXPECT_EQ(status, 1);
    EXPECT_NE(error.find("test.script:5: expected Probe.gold == 8, got 42"), std::string::npos)
        << error;
}

TEST_F(ConsoleTest, EchoKeepsAHashInsideAWordOrQuotes) {
    // A hash starts a comment where a new word would begin outside quotes. The one in truck#2 is
    // inside a word and the one in "# one" is quoted, so both stay, and echo prints the quotes as
    // written.
    EXPECT_EQ(Run("echo truck#2 \"# one\" # gone\n"), "truck#2 \"# one\"\n");
    EXPECT_EQ(status, 0);
}

TEST_F(ConsoleTest, ModulesAddCommandsToTheTable) {
    std::vector<std::string> seen;
    Console::AddCommand("honk", [&](Console& c, std::string_view args) {
        seen.emplace_back(args);
        c.Print("honked");
    });
    // The handler gets the rest of the line without the spaces around it: the two after the name
    // and the one at the end are gone.
    EXPECT_EQ(Run("honk  twice loudly \n"), "honked\n");
    EXPECT_EQ(seen, std::vector<std::string>{"twice loudly"});
    // Adding a name again replaces its handler, which also drops the one that refers to the local
    // `seen`. A ConsoleError thrown by an added command stops the script with status 1, as a
    // built-in command's does.
    Console::AddCommand("honk", [](Console&, std::string_view) { throw ConsoleError("no horn"); });
    Run("honk\n");
    EXPECT_EQ(status, 1);
    EXPECT_NE(error.find("test.script:1: no horn"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng::testing_console
