// SPDX-License-Identifier: GPL-3.0-or-later
// Every catalogue motor that the maker has published a thrust curve for must agree with
// that curve in what decides a flight: total impulse within 5 %, burn time within 10 %,
// peak thrust within 10 %. Our curves are our own few samples, so only these figures are
// compared, and they are measured the same way on both sides:
//   - the curve runs from thrust 0 at time 0 through the samples in file order up to the
//     first zero-thrust sample after thrust began (later samples are ignored, as the motor
//     record ignores them);
//   - total impulse is the trapezoid integral of that curve;
//   - burn time is the time of its last sample;
//   - peak thrust is its largest sample.
// A published curve is a file of the published folder named Maker_Designation_id.eng whose
// maker is our motor's maker and whose designation is our designation's class and rated
// thrust ("1/2A3T" -> "12A3", "F36-BS" -> "F36", "B6-4" -> "B6"). Where several such files
// exist (two measurements, or variants of one designation) the nearest one counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "zeniloft/core/motors/eng_parser.h"

namespace {

namespace fs = std::filesystem;

constexpr double kImpulseLimit = 0.05;
constexpr double kBurnLimit = 0.10;
constexpr double kPeakLimit = 0.10;

struct Figures {
  double impulse = 0, burn = 0, peak = 0;
};

Figures measure(const std::vector<zeniloft::EngPoint>& points) {
  Figures f;
  double t0 = 0, f0 = 0;
  bool thrusting = false;
  for (const auto& p : points) {
    f.impulse += (p.time - t0) * (p.thrust + f0) / 2;
    f.peak = std::max(f.peak, p.thrust);
    f.burn = p.time;
    t0 = p.time;
    f0 = p.thrust;
    if (p.thrust > 0) {
      thrusting = true;
    } else if (thrusting) {
      break;
    }
  }
  return f;
}

// The maker names of our catalogue and the names the published folder files them under.
const std::map<std::string, std::string>& published_makers() {
  static const std::map<std::string, std::string> makers = {{"AeroTech", "AeroTech"},
                                                            {"Apogee", "Apogee-Components"},
                                                            {"Cesaroni", "Cesaroni-Technology"},
                                                            {"Estes", "Estes-Industries"},
                                                            {"Quest", "Quest-Aerospace"}};
  return makers;
}

// "1/2A3T" -> "12A3", "G79-SS" -> "G79": class and rated thrust, as published file names
// carry them. Empty when the name is no designation.
std::string designation_key(const std::string& name) {
  std::string key;
  std::size_t pos = 0;
  if (name.size() > 3 && name[0] == '1' && name[1] == '/' && name[3] == 'A') {
    key = name.substr(0, 1) + name.substr(2, 2);
    pos = 4;
  } else if (!name.empty() && std::isupper(static_cast<unsigned char>(name[0]))) {
    key = name.substr(0, 1);
    pos = 1;
  } else {
    return {};
  }
  const std::size_t start = pos;
  while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos]))) ++pos;
  if (pos == start) return {};
  return key + name.substr(start, pos - start);
}

struct PublishedName {
  std::string maker, key;
};

// "Estes-Industries_12A3_5f42....eng" -> maker and designation of the file name.
std::optional<PublishedName> split_published_name(const std::string& file_name) {
  const auto first = file_name.find('_');
  if (first == std::string::npos) return std::nullopt;
  const auto second = file_name.find('_', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return PublishedName{file_name.substr(0, first), file_name.substr(first + 1, second - first - 1)};
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Curve {
  std::string source;  // file name
  Figures figures;
};

struct Motor {
  std::string file_name, name, maker;
  Figures figures;
};

std::vector<Motor> load_catalogue() {
  std::vector<Motor> motors;
  for (const auto& item : fs::directory_iterator(CATALOGUE_DIR)) {
    if (item.path().extension() != ".eng") continue;
    const auto parsed = zeniloft::parse_eng(read_text(item.path()));
    for (const auto& e : parsed.entries) {
      motors.push_back({item.path().filename().string(), e.name, e.mfg, measure(e.points)});
    }
  }
  std::sort(motors.begin(), motors.end(),
            [](const Motor& a, const Motor& b) { return a.file_name < b.file_name; });
  return motors;
}

// Published curves by maker and designation key; entries the reader marks as malformed
// are no usable measurement and are left out.
std::map<std::pair<std::string, std::string>, std::vector<Curve>> load_published(
    const fs::path& dir) {
  std::map<std::pair<std::string, std::string>, std::vector<Curve>> curves;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.path().extension() != ".eng") continue;
    const auto file_name = item.path().filename().string();
    const auto name = split_published_name(file_name);
    if (!name) continue;
    const auto parsed = zeniloft::parse_eng(read_text(item.path()));
    for (const auto& e : parsed.entries) {
      if (!e.error.empty() || e.points.empty()) continue;
      curves[{name->maker, name->key}].push_back({file_name, measure(e.points)});
    }
  }
  return curves;
}

double deviation(double ours, double published) {
  return published > 0 ? std::abs(ours - published) / published : INFINITY;
}

// How far a curve is from ours, in units of the limits: at most 1 is within all three.
double distance(const Figures& ours, const Figures& published) {
  return std::max({deviation(ours.impulse, published.impulse) / kImpulseLimit,
                   deviation(ours.burn, published.burn) / kBurnLimit,
                   deviation(ours.peak, published.peak) / kPeakLimit});
}

std::string number(double value) {
  std::ostringstream out;
  out << std::setprecision(4) << value;
  return out.str();
}

std::string percent(double fraction) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << 100 * fraction << " %";
  return out.str();
}

TEST(PublishedAgreement, MeasuresBothSidesTheSameWay) {
  // A leading zero, a zero end and samples after it, as published files have them.
  const auto file = zeniloft::parse_eng(
      "X1 18 70 3 0.01 0.02 Maker\n"
      "0 0\n0.1 10\n0.3 4\n0.5 0\n0.6 3\n0.7 0\n");
  ASSERT_EQ(file.entries.size(), 1u);
  const auto f = measure(file.entries[0].points);
  EXPECT_DOUBLE_EQ(f.impulse, 0.1 * 10 / 2 + 0.2 * 14 / 2 + 0.2 * 4 / 2);
  EXPECT_DOUBLE_EQ(f.burn, 0.5);
  EXPECT_DOUBLE_EQ(f.peak, 10);
}

TEST(PublishedAgreement, MatchesByMakerAndDesignation) {
  struct Case {
    const char* name;
    const char* key;
  };
  for (const Case& c : {Case{"1/2A3T", "12A3"}, Case{"1/4A2", "14A2"}, Case{"C6", "C6"},
                        Case{"B6-4", "B6"}, Case{"G79-SS", "G79"}, Case{"G125T", "G125"},
                        Case{"D13W", "D13"}, Case{"x", ""}, Case{"G", ""}}) {
    EXPECT_EQ(designation_key(c.name), c.key) << c.name;
  }
  const auto p = split_published_name("Estes-Industries_12A3_5f4294d20002e900000004e0.eng");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->maker, "Estes-Industries");
  EXPECT_EQ(p->key, "12A3");
  EXPECT_FALSE(split_published_name("README.md"));
}

TEST(PublishedAgreement, CatalogueAgreesWithPublishedCurves) {
  const fs::path dir = SHARED_MOTORS_DIR;
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no published curves at " << dir;
  const auto published = load_published(dir);
  const auto motors = load_catalogue();
  ASSERT_FALSE(motors.empty());

  std::size_t compared = 0, within = 0;
  for (const auto& m : motors) {
    const auto maker = published_makers().find(m.maker);
    if (maker == published_makers().end()) continue;
    const auto found = published.find({maker->second, designation_key(m.name)});
    if (found == published.end()) continue;
    ++compared;
    const Curve* nearest = nullptr;
    for (const auto& c : found->second) {
      if (!nearest || distance(m.figures, c.figures) < distance(m.figures, nearest->figures))
        nearest = &c;
    }
    const auto& ours = m.figures;
    const auto& theirs = nearest->figures;
    const std::string who =
        m.maker + " " + m.name + " (" + m.file_name + " against " + nearest->source + ")";
    const double di = deviation(ours.impulse, theirs.impulse);
    const double db = deviation(ours.burn, theirs.burn);
    const double dp = deviation(ours.peak, theirs.peak);
    EXPECT_LE(di, kImpulseLimit) << who << ": total impulse " << number(ours.impulse) << " Ns is "
                                 << percent(di) << " off the published " << number(theirs.impulse)
                                 << " Ns";
    EXPECT_LE(db, kBurnLimit) << who << ": burn time " << number(ours.burn) << " s is "
                              << percent(db) << " off the published " << number(theirs.burn)
                              << " s";
    EXPECT_LE(dp, kPeakLimit) << who << ": peak thrust " << number(ours.peak) << " N is "
                              << percent(dp) << " off the published " << number(theirs.peak)
                              << " N";
    if (di <= kImpulseLimit && db <= kBurnLimit && dp <= kPeakLimit) ++within;
  }
  // A rule that matched nothing would let every wrong curve through unseen.
  EXPECT_GT(compared, 0u) << "no catalogue motor matched a published curve";
  std::cout << "catalogue: " << motors.size() << " motors, " << compared
            << " with a published curve, " << within << " within the limits\n";
}

}  // namespace
