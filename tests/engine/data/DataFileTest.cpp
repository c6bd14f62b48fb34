/*
 * Checks that JSON data files are read into typed fields within bounds, and that a bad file fails
 * with one exact message. The fixture gives each test its own temporary folder, into which Write
 * puts a file named after its kind. DataFile::Read loads that file, hands it to a callback such as
 * ReadWave, and refuses fields the callback did not ask for. ErrorOf turns the thrown DataError
 * into text, so the message itself is compared. The fault table damages one spot of WaveJson at a
 * time, so that text and ReadWave have to stay in step.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "engine/data/RecordReader.h"

namespace {

namespace fs = std::filesystem;
using engine::DataError;
using engine::DataFile;
using engine::RecordReader;

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "data-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable buffer. The pattern holds the real path only after the call, which is why dir
        // is assigned last.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed clean-up through ec instead of throwing, so a
        // leftover folder does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Replaces an earlier file of the same kind, which lets one test go through several versions.
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // before the next read.
    void Write(const std::string& kind, const std::string& text) {
        std::ofstream(dir / (kind + ".json"), std::ios::binary) << text;
    }
    // The message of the DataError that `read` throws, or "" when it throws none.
    template <class F>
    std::string ErrorOf(F&& read) {
        // An exception that is not a DataError is not caught here: it leaves the test body and
        // googletest reports it as a failure.
        try {
            read();
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

// A record with one field of every kind the reader checks.
const std::string WaveJson = R"({
  "Height": 2.5,
  "Count": 4,
  "Enabled": true,
  "Name": "Swell",
  "Offset": [1, -2.5, 0],
  "Type": "Score",
  "Shape": { "Points": [0.5, -1, 1] },
  "Waves": [ { "Speed": 1 }, { "Speed": 4.5 } ]
})";

// What ReadWave makes of WaveJson. Nested values are flattened: Points comes from inside Shape,
// and Speeds gathers one number per element of Waves.
struct Wave {
    float Height;
    int Count;
    bool Enabled;
    std::string Name;
    engine::Vector3 Offset;
    // Index into the list of choices given to the reader, not the text: "Score" in {"Distance",
    // "Score"} gives 1.
    std::size_t Type;
    std::vector<float> Points;
    std::vector<float> Speeds;
    float Gust;
};

// Has to ask for every field of WaveJson, since one left unread is refused as unknown. The limits
// given here are quoted in the fault messages, for example 0 to 10 for Height, so changing one
// means changing the expected texts too.
Wave ReadWave(DataFile& file) {
    RecordReader r = file.Record();
    Wave w;
    w.Height = r.Float("Height", 0.0f, 10.0f);
    w.Count = r.Int("Count", 1, 100);
    w.Enabled = r.Bool("Enabled");
    w.Name = r.String("Name");
    w.Offset = r.Vector3("Offset", -100.0f, 100.0f);
    w.Type = r.Choice("Type", {"Distance", "Score"});
    w.Points = r.Object("Shape").FloatArray("Points", -1.0f, 1.0f);
    // The element's position becomes part of the path in a message, as in Waves[1].Speed for the
    // second wave.
    for (const RecordReader& e : r.Array("Waves")) w.Speeds.push_back(e.Float("Speed", 0.0f, 5.0f));
    w.Gust = r.OptionalFloat("Gust", 0.25f, 0.0f, 1.0f);
    return w;
}

TEST_F(DataFileTest, ReadsEveryKindOfField) {
    Write("WaveConfig", WaveJson);
    Wave w = DataFile::Read(dir, "WaveConfig", ReadWave);
    EXPECT_EQ(w.Height, 2.5f);
    EXPECT_EQ(w.Count, 4);
    EXPECT_TRUE(w.Enabled);
    EXPECT_EQ(w.Name, "Swell");
    EXPECT_EQ(w.Offset, (engine::Vector3{1.0f, -2.5f, 0.0f}));
    EXPECT_EQ(w.Type, 1u);
    EXPECT_EQ(w.Points, (std::vector<float>{0.5f, -1.0f, 1.0f}));
    EXPECT_EQ(w.Speeds, (std::vector<float>{1.0f, 4.5f}));
    EXPECT_EQ(w.Gust, 0.25f) << "an optional field left out reads its default";

    std::string withGust = WaveJson;
    // The last brace in the text closes the outer object, so the new field lands there and not
    // inside a wave. The leading comma separates it from Waves.
    withGust.insert(withGust.rfind('}'), R"(, "Gust": 0.75)");
    Write("WaveConfig", withGust);
    EXPECT_EQ(DataFile::Read(dir, "WaveConfig", ReadWave).Gust, 0.75f);

    // Bounds are the game's floats: a designer's 0.1 is not below a minimum of 0.1f.
    DataFile edge = DataFile::Parse(R"({ "Min": 0.1, "Max": 0.3 })", "Edge");
    // As a double, 0.1f is about 0.1000000015, so comparing the file's 0.1 with it before rounding
    // to float would refuse the value. Min and Max are read through two separate Record calls, and
    // Finish must accept the file after both.
    EXPECT_EQ(edge.Record().Float("Min", 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(edge.Record().Float("Max", 0.0f, 0.3f), 0.3f);
    EXPECT_NO_THROW(edge.Finish());
}

TEST_F(DataFileTest, EachFaultIsOneLineNamingFileRecordAndField) {
    struct Case {
        const char* from;  // a piece of WaveJson ...
        std::string to;    // ... replaced by this
        std::string message;
    };
    // A case changes the first match of its piece, so "2.5" hits Height because the -2.5 of Offset
    // comes later. The unknown-field cases keep the correct field beside the wrong one, as a
    // missing field is reported before an unread one: renaming Speed to Sped gives "missing", not
    // "unknown field". Numbers too big for the target type, such as 3000000000 for a 32-bit int,
    // must come out as range faults and not wrap around.
    const Case cases[] = {
        {R"("Height": 2.5,)", "", "data/WaveConfig.json: WaveConfig: Height: missing"},
        {"2.5", R"("tall")",
         R"(data/WaveConfig.json: WaveConfig: Height: expected a number, got "tall")"},
        {"2.5", "12.5", "data/WaveConfig.json: WaveConfig: Height: 12.5 is out of range [0, 10]"},
        {"2.5", "-0.001",
         "data/WaveConfig.json: WaveConfig: Height: -0.001 is out of range [0, 10]"},
        {"0.5, -1, 1]", "0.5, -1.01, 1]",
         "data/WaveConfig.json: WaveConfig: Shape.Points[1]: -1.01 is out of range [-1, 1]"},
        {"2.5", "1e300",
         "data/WaveConfig.json: WaveConfig: Height: 1e+300 is out of range [0, 10]"},
        {"4,", "4.5,", "data/WaveConfig.json: WaveConfig: Count: expected a whole number, got 4.5"},
        {"4,", "0,", "data/WaveConfig.json: WaveConfig: Count: 0 is out of range [1, 100]"},
        {"4,", "3000000000,",
         "data/WaveConfig.json: WaveConfig: Count: 3000000000 is out of range [1, 100]"},
        {"true", "1", "data/WaveConfig.json: WaveConfig: Enabled: expected true or false, got 1"},
        {R"("Swell")", "null",
         "data/WaveConfig.json: WaveConfig: Name: expected a string, got null"},
        {"[1, -2.5, 0]", "[1, 2]",
         "data/WaveConfig.json: WaveConfig: Offset: expected an array of 3 numbers, got [1,2]"},
        {R"("Score")", R"("Scor")",
         R"(data/WaveConfig.json: WaveConfig: Type: expected one of Distance, Score, got "Scor")"},
        {"{ \"Points\"", "[ \"Points\"",
         "data/WaveConfig.json: line 8: syntax error while parsing array - unexpected ':'; "
         "expected ']'"},
        {"[0.5, -1, 1]", "[0.5, -1, 1.5]",
         "data/WaveConfig.json: WaveConfig: Shape.Points[2]: 1.5 is out of range [-1, 1]"},
        {R"({ "Speed": 4.5 })", R"({ "Sped": 4.5 })",
         "data/WaveConfig.json: WaveConfig: Waves[1].Speed: missing"},
        {R"({ "Speed": 1 })", "7",
         "data/WaveConfig.json: WaveConfig: Waves[0]: expected an object, got 7"},
        // Typos and fields the game does not know are refused, at any depth.
        {R"("Height")", R"("Heigth": 2, "Height")",
         "data/WaveConfig.json: WaveConfig: Heigth: unknown field"},
        {R"("Points")", R"("Extra": {}, "Points")",
         "data/WaveConfig.json: WaveConfig: Shape.Extra: unknown field"},
        {R"({ "Speed": 1 })", R"({ "Speed": 1, "speed": 2 })",
         "data/WaveConfig.json: WaveConfig: Waves[0].speed: unknown field"},
        {R"("Count": 4,)", R"("Count": 4, "Count": 5,)",
         "data/WaveConfig.json: Count: written twice in one object"},
        {R"("Enabled": true,)", R"("Enabled": true)",
         "data/WaveConfig.json: line 5: syntax error while parsing object - unexpected string "
         "literal; expected '}'"},
        // Beyond a double: named like any other fault, never a library's message.
        {"2.5", "1e400", "data/WaveConfig.json: WaveConfig: Height: the number is too large"},
        {"[0.5, -1, 1]", "[0.5, -1e400, 1]",
         "data/WaveConfig.json: WaveConfig: Shape.Points: the number is too large"},
        // Vectors have bounds like single numbers.
        {"[1, -2.5, 0]", "[1, 1e30, 0]",
         "data/WaveConfig.json: WaveConfig: Offset: [1,1e+30,0] is out of range [-100, 100]"},
        {"[1, -2.5, 0]", "[1, -2.5, 1e39]",
         "data/WaveConfig.json: WaveConfig: Offset: [1,-2.5,1e+39] is out of range [-100, 100]"},
        // Names from the file are cut and escaped in the message.
        {R"("Height")", "\"" + std::string(100000, 'k') + "\": 1, \"Height\"",
         "data/WaveConfig.json: WaveConfig: " + std::string(80, 'k') + "...: unknown field"},
        {R"("Height")", R"("Hei\u001bght": 1, "Height")",
         "data/WaveConfig.json: WaveConfig: Hei\\x1bght: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string text = WaveJson;
        std::size_t at = text.find(c.from);
        // If WaveJson is edited and a piece no longer occurs in it, the test stops here with that
        // piece named; replace would otherwise throw std::out_of_range for npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        Write("WaveConfig", text);
        EXPECT_EQ(ErrorOf([&] { DataFile::Read(dir, "WaveConfig", ReadWave); }), c.message);
    }
}

// Load reports a missing or unparsable file. The shape of the root is checked later, by Record or
// Records, which is why one and the same array file gives two different messages.
TEST_F(DataFileTest, FileLevelFaults) {
    EXPECT_EQ(ErrorOf([&] { DataFile::Load(dir, "LevelConfig"); }),
              "data/LevelConfig.json: file not found (looked for " +
                  (dir / "LevelConfig.json").string() + ")");
    Write("LevelConfig", "");
    // An empty file is a syntax error, not an empty object. rfind with position 0 can match only
    // at the very start, so this compares just the beginning of the message.
    EXPECT_EQ(ErrorOf([&] {
                  DataFile::Load(dir, "LevelConfig");
              }).rfind("data/LevelConfig.json: line 1: syntax error", 0),
              0u);
    Write("LevelConfig", "[1, 2]");
    EXPECT_EQ(ErrorOf([&] { DataFile::Load(dir, "LevelConfig").Record(); }),
              "data/LevelConfig.json: LevelConfig: expected an object, got array");
    // Records names array elements by index, so the fault moves from the file as a whole to its
    // first element, the number 1.
    EXPECT_EQ(ErrorOf([&] { DataFile::Load(dir, "LevelConfig").Records(); }),
              "data/LevelConfig.json: LevelConfig[0]: expected an object, got number");
}

TEST_F(DataFileTest, FilesOfNamedRecords) {
    Write("MilestoneAsset", R"({
      "Harbour": { "Distance": 0 },
      "Reef": { "Distance": 500, "Note": "x" },
      "Iceberg": { "Distance": 1200 }
    })");
    // Asks for Distance and nothing else, so another field in a record stays unread and makes Read
    // fail.
    auto readAll = [](DataFile& file) {
        std::vector<std::pair<std::string, int>> out;
        for (const RecordReader& r : file.Records()) {
            out.emplace_back(r.RecordName(), r.Int("Distance", 0, 100000));
        }
        return out;
    };
    // Records come in file order; the unread "Note" is named with its record.
    EXPECT_EQ(ErrorOf([&] { DataFile::Read(dir, "MilestoneAsset", readAll); }),
              "data/MilestoneAsset.json: Reef: Note: unknown field");

    Write("MilestoneAsset", R"({ "Harbour": { "Distance": 0 }, "Reef": { "Distance": -5 } })");
    EXPECT_EQ(ErrorOf([&] { DataFile::Read(dir, "MilestoneAsset", readAll); }),
              "data/MilestoneAsset.json: Reef: Distance: -5 is out of range [0, 100000]");

    // Reef stands before Harbour here, the reverse of alphabetical order, so a reader that sorted
    // the names would fail.
    Write("MilestoneAsset", R"({ "Reef": { "Distance": 500 }, "Harbour": { "Distance": 0 } })");
    auto records = DataFile::Read(dir, "MilestoneAsset", readAll);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::pair<std::string, int>{"Reef", 500}));
    EXPECT_EQ(records[1], (std::pair<std::string, int>{"Harbour", 0}));

    // A record of free names (texts keyed by id) is read through its field names.
    Write("Localization", R"({ "Texts": { "Retry": "Again", "Score": "Score" } })");
    auto texts = DataFile::Read(dir, "Localization", [](DataFile& file) {
        RecordReader t = file.Record().Object("Texts");
        std::vector<std::string> out;
        // Asking for the listed names also counts the texts as read, so ids the code has no
        // knowledge of are not refused as unknown fields.
        for (const std::string& name : t.FieldNames()) out.push_back(name + "=" + t.String(name));
        return out;
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"Retry=Again", "Score=Score"}));
}

}  // namespace
