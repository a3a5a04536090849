// SPDX-License-Identifier: GPL-3.0-or-later
// Every motor of the default catalogue must be a clean RASP entry whose curve fits the
// motor record (at most 19 thrust samples and a zero end sample) and whose figures agree
// with its designation: a wrong file here would give users a wrong altitude prediction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sample {
  double time = 0;
  double thrust = 0;
};

struct EngEntry {
  int header_line = 0;
  std::vector<std::string> fields;  // name, diameter, length, delays, prop, total, maker
  std::vector<Sample> samples;
  std::vector<std::string> faults;  // lines that could not be read
};

std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::optional<double> to_number(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0;
  if (!(in >> v)) return std::nullopt;
  char extra = 0;
  if (in >> extra) return std::nullopt;
  return v;
}

// A small reader kept apart from the program's importer, so that a fault in one does not
// hide a fault in the other: ';' starts a comment, a line whose first word is not a number
// starts an entry, every other line is "time thrust".
std::vector<EngEntry> read_eng(const std::string& text) {
  std::vector<EngEntry> entries;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (const auto semi = line.find(';'); semi != std::string::npos) line.erase(semi);
    const auto words = split_words(line);
    if (words.empty()) continue;
    if (!to_number(words[0])) {
      entries.push_back(EngEntry{number, words, {}, {}});
      continue;
    }
    if (entries.empty()) continue;
    const auto t = to_number(words[0]);
    const auto f = words.size() == 2 ? to_number(words[1]) : std::nullopt;
    if (!t || !f) {
      entries.back().faults.push_back("line " + std::to_string(number));
      continue;
    }
    entries.back().samples.push_back({*t, *f});
  }
  return entries;
}

// Total impulse by trapezoids, starting from thrust 0 at time 0.
double impulse(const std::vector<Sample>& samples) {
  double sum = 0, t0 = 0, f0 = 0;
  for (const auto& s : samples) {
    sum += (s.time - t0) * (s.thrust + f0) / 2;
    t0 = s.time;
    f0 = s.thrust;
  }
  return sum;
}

struct Designation {
  std::string klass;  // "1/4A", "1/2A", "A" .. "G"
  int average = 0;    // the number after the class letter
};

std::optional<Designation> parse_designation(const std::string& name) {
  Designation d;
  std::size_t pos = 0;
  if (name.rfind("1/4A", 0) == 0 || name.rfind("1/2A", 0) == 0) {
    d.klass = name.substr(0, 4);
    pos = 4;
  } else if (!name.empty() && name[0] >= 'A' && name[0] <= 'G') {
    d.klass = name.substr(0, 1);
    pos = 1;
  } else {
    return std::nullopt;
  }
  std::size_t end = pos;
  while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
  if (end == pos) return std::nullopt;
  d.average = std::stoi(name.substr(pos, end - pos));
  return d;
}

struct ClassRange {
  double low, high;
};

const std::map<std::string, ClassRange>& class_ranges() {
  static const std::map<std::string, ClassRange> ranges = {
      {"1/4A", {0.3125, 0.625}}, {"1/2A", {0.625, 1.25}}, {"A", {1.25, 2.5}},
      {"B", {2.5, 5}},           {"C", {5, 10}},          {"D", {10, 20}},
      {"E", {20, 40}},           {"F", {40, 80}},         {"G", {80, 160}}};
  return ranges;
}

bool valid_delays(const std::string& delays) {
  if (delays == "P") return true;
  std::istringstream in(delays);
  std::string part;
  int count = 0;
  while (std::getline(in, part, '-')) {
    if (part.empty() ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
      return false;
    ++count;
  }
  return count >= 1 && count <= 5;  // the record keeps five delays
}

struct CatalogueFile {
  std::string file_name;
  std::vector<EngEntry> entries;
};

std::vector<CatalogueFile> load_catalogue() {
  std::vector<CatalogueFile> files;
  for (const auto& item : fs::directory_iterator(CATALOGUE_DIR)) {
    if (item.path().extension() != ".eng") continue;
    std::ifstream in(item.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({item.path().filename().string(), read_eng(text.str())});
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.file_name < b.file_name; });
  return files;
}

class Catalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { files_ = new std::vector<CatalogueFile>(load_catalogue()); }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
  }
  static const std::vector<CatalogueFile>& files() { return *files_; }

 private:
  static std::vector<CatalogueFile>* files_;
};

std::vector<CatalogueFile>* Catalogue::files_ = nullptr;

TEST(EngReader, ReadsCommentsEntriesAndMalformedLines) {
  const auto entries = read_eng(
      "; leading comment\n"
      "\n"
      "A1 18 70 3-5 0.003 0.015 Maker ; trailing note\n"
      "0.1 2.5\n"
      "0.2 x\n"
      "0.3 0\n"
      "; between entries\n"
      "B2-X 18 70 P 0.006 0.02 Other Maker\n"
      "1 0\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].fields[0], "A1");
  EXPECT_EQ(entries[0].samples.size(), 2u);
  EXPECT_EQ(entries[0].faults.size(), 1u);
  EXPECT_EQ(entries[1].fields[0], "B2-X");
  EXPECT_EQ(entries[1].fields.size(), 8u);
  EXPECT_DOUBLE_EQ(impulse(entries[0].samples), 0.1 * 2.5 / 2 + 0.2 * 2.5 / 2);
}

TEST(EngReader, DesignationClassAndAverage) {
  struct Case {
    const char* name;
    const char* klass;
    int average;
  };
  for (const Case& c : {Case{"1/4A3T", "1/4A", 3}, Case{"1/2A6", "1/2A", 6}, Case{"C6", "C", 6},
                        Case{"G79-SS", "G", 79}, Case{"D13W", "D", 13}}) {
    const auto d = parse_designation(c.name);
    ASSERT_TRUE(d) << c.name;
    EXPECT_EQ(d->klass, c.klass) << c.name;
    EXPECT_EQ(d->average, c.average) << c.name;
  }
  EXPECT_FALSE(parse_designation("H128"));
  EXPECT_FALSE(parse_designation("C"));
}

TEST_F(Catalogue, EachFileHoldsOneWellFormedEntry) {
  ASSERT_FALSE(files().empty()) << "no .eng files in " << CATALOGUE_DIR;
  for (const auto& file : files()) {
    SCOPED_TRACE(file.file_name);
    ASSERT_EQ(file.entries.size(), 1u);
    const auto& e = file.entries[0];
    EXPECT_TRUE(e.faults.empty()) << "unreadable sample " << e.faults.front();
    ASSERT_GE(e.fields.size(), 7u) << "header on line " << e.header_line;
    EXPECT_LE(e.fields[0].size(), 10u) << "the record keeps 10 characters of the name";
    for (int i : {1, 2, 4, 5}) {
      const auto v = to_number(e.fields[i]);
      ASSERT_TRUE(v) << "header field " << i << " is " << e.fields[i];
      EXPECT_GT(*v, 0) << "header field " << i;
    }
    EXPECT_TRUE(valid_delays(e.fields[3])) << e.fields[3];
    EXPECT_LT(*to_number(e.fields[4]), *to_number(e.fields[5]))
        << "propellant must weigh less than the loaded motor";
    // The file is named after maker and motor so that users find it.
    std::string expected = e.fields[6] + "_" + e.fields[0] + ".eng";
    std::replace(expected.begin(), expected.end(), '/', '-');
    EXPECT_EQ(file.file_name, expected);
  }
}

TEST_F(Catalogue, CurvesFitTheMotorRecord) {
  for (const auto& file : files()) {
    for (const auto& e : file.entries) {
      SCOPED_TRACE(file.file_name);
      const auto& s = e.samples;
      ASSERT_GE(s.size(), 2u);
      EXPECT_LE(s.size(), 20u);
      EXPECT_GT(s.front().time, 0.0);
      for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_TRUE(std::isfinite(s[i].time) && std::isfinite(s[i].thrust)) << "sample " << i;
        EXPECT_GE(s[i].thrust, 0.0) << "sample " << i;
        if (i > 0) {
          EXPECT_GT(s[i].time, s[i - 1].time) << "sample " << i;
        }
        // The first zero ends the curve in the record: a zero inside would cut it short.
        if (i + 1 < s.size()) {
          EXPECT_GT(s[i].thrust, 0.0) << "sample " << i;
        }
      }
      EXPECT_EQ(s.back().thrust, 0.0);
    }
  }
}

TEST_F(Catalogue, FiguresAgreeWithTheDesignation) {
  for (const auto& file : files()) {
    for (const auto& e : file.entries) {
      SCOPED_TRACE(file.file_name);
      if (e.fields.empty() || e.samples.empty()) continue;  // reported above
      const auto d = parse_designation(e.fields[0]);
      ASSERT_TRUE(d) << e.fields[0];
      const auto range = class_ranges().at(d->klass);
      const double total = impulse(e.samples);
      EXPECT_GT(total, range.low) << "impulse below class " << d->klass;
      EXPECT_LE(total, range.high) << "impulse above class " << d->klass;
      const double average = total / e.samples.back().time;
      double peak = 0;
      for (const auto& s : e.samples) peak = std::max(peak, s.thrust);
      EXPECT_GT(peak, average) << "a peak below the average is no real curve";
      // The number in a designation is the maker's rated thrust. For composites it is
      // close to impulse over burn time; for small black-powder motors it is rated over
      // the spike and the early burn, so an A10T averages little more than 2 N over its
      // whole burn. It is never far below the whole-burn average nor above the peak.
      EXPECT_GE(d->average, 0.7 * average) << "designation below the average thrust";
      EXPECT_LE(d->average, peak) << "designation above the peak thrust";
    }
  }
}

TEST_F(Catalogue, CoversCommonMotorsOfSeveralMakers) {
  std::set<std::string> makers, classes, names;
  std::size_t motors = 0;
  for (const auto& file : files()) {
    for (const auto& e : file.entries) {
      if (e.fields.size() < 7) continue;
      ++motors;
      makers.insert(e.fields[6]);
      if (const auto d = parse_designation(e.fields[0])) classes.insert(d->klass);
      // A run looks a burn's motor up by designation alone and takes the first line that
      // matches, so a second maker's motor of the same name could never be flown.
      EXPECT_TRUE(names.insert(e.fields[0]).second) << "designation twice: " << e.fields[0];
    }
  }
  EXPECT_GE(motors, 80u);
  EXPECT_GE(makers.size(), 3u);
  for (const auto& [klass, range] : class_ranges()) {
    (void)range;
    EXPECT_TRUE(classes.count(klass)) << "no motor of class " << klass;
  }
}

}  // namespace
