// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvplot {
namespace {

// A climb to `top` metres and back in 21 points, with a mass that drops at burnout.
FlightData flight(const std::string& title, double top) {
  FlightData d;
  d.title = title;
  d.step = 0.1;
  d.units = 0;
  // Height, speed and acceleration are one parabola and its derivatives, so the expected figures
  // can be worked by hand. At i = 10, t is 1.0, the height is exactly `top` and the speed 0; at t
  // = 0 and t = 2.0 the height is 0.
  for (int i = 0; i <= 20; ++i) {
    const double t = 0.1 * i;
    d.t.push_back(t);
    d.h.push_back(top * (1 - (t - 1) * (t - 1)));
    d.v.push_back(-2 * top * (t - 1));
    d.a.push_back(-2 * top);
    // The mass runs 1.0, 0.9, 0.8 and then stays at 0.7 from i = 3, so it stops falling at t = 0.3
    // whatever `top` is.
    d.m.push_back(i < 3 ? 1.0 - 0.1 * i : 0.7);
  }
  d.points_in_file = d.t.size();
  return d;
}

// The callback gives only the plain name: the title, or the file's name when the title is empty.
// The suffixes the cases expect, such as "(B.PRN)" or "(reference 2)", are therefore the set's own
// work.
FlightSet make_set() {
  return FlightSet([](const std::string& title, const std::string& file) {
    return title.empty() ? file : title;
  });
}

std::vector<std::string> names(const FlightSet& set) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < set.size(); ++i) out.push_back(set[i].name);
  return out;
}

// Each case builds a set with the window's commands and looks at the names it ends with.
TEST(FlightSet, CommandsAndNames) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing; all they work on
    // is the set passed in.
    void (*build)(FlightSet&);
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a file is named after its title, or its file",
       [](FlightSet& s) {
         s.set_data(s.open("/d/ZLOUTPUT.PRN", "ZLOUTPUT.PRN"), flight("Alpha", 100));
         s.set_data(s.add(FlightKind::kSimulation, "/e/B.PRN", "B.PRN"), flight("", 90));
         s.name_flights();
       },
       {"Alpha", "B.PRN"}},
      {"two files of one title: the later adds its file",
       [](FlightSet& s) {
         s.set_data(s.open("/d/A.PRN", "A.PRN"), flight("Alpha", 100));
         s.set_data(s.add(FlightKind::kSimulation, "/e/B.PRN", "B.PRN"), flight("Alpha", 90));
         // Title and file name both repeat those of the flight before, so adding the file is not
         // enough to tell them apart and a number follows it.
         s.set_data(s.add(FlightKind::kSimulation, "/f/B.PRN", "B.PRN"), flight("Alpha", 80));
         s.name_flights();
       },
       {"Alpha", "Alpha (B.PRN)", "Alpha (B.PRN) 2"}},
      {"a log keeps its name, and a file takes another",
       [](FlightSet& s) {
         // The simulation comes first, yet it is the one that gives way: its title equals the
         // log's file name, and the log keeps that name.
         s.set_data(s.open("/d/A.PRN", "A.PRN"), flight("log.csv", 100));
         s.set_data(s.add(FlightKind::kLog, "/d/log.csv", "log.csv"), flight("", 90));
         s.name_flights();
       },
       {"log.csv (A.PRN)", "log.csv"}},
      {"references are numbered, and stay when a file replaces the files",
       [](FlightSet& s) {
         s.set_data(s.open("/d/A.PRN", "A.PRN"), flight("Alpha", 100));
         s.name_flights();
         s.keep_reference();
         s.keep_reference();
         s.set_data(s.add(FlightKind::kLog, "/d/log.csv", "log.csv"), flight("", 90));
         // Opening a file drops both A.PRN and the log but leaves the two references, and the new
         // file stands ahead of them in the set.
         s.set_data(s.open("/d/C.PRN", "C.PRN"), flight("Gamma", 120));
         s.name_flights();
       },
       {"Gamma", "Alpha (reference)", "Alpha (reference 2)"}},
      {"a reference is kept of the first file, not of a reference",
       [](FlightSet& s) {
         s.set_data(s.open("/d/A.PRN", "A.PRN"), flight("Alpha", 100));
         s.name_flights();
         s.keep_reference();
         // With the file gone only the reference is left at index 0, and the next call must refuse
         // to copy it.
         s.remove(0);
         EXPECT_FALSE(s.keep_reference());
         s.remove(7);  // past the end: nothing
       },
       {"Alpha (reference)"}},
      {"nothing to keep without data",
       [](FlightSet& s) {
         // The flight is in the set and already carries its file's name before any data arrives
         // and without a call to name_flights.
         s.open("/d/A.PRN", "A.PRN");
         EXPECT_FALSE(s.keep_reference());
       },
       {"A.PRN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightSet set = make_set();
    c.build(set);
    EXPECT_EQ(names(set), c.names);
  }
}

TEST(FlightSet, KeptReferenceIsACopyOfTheFirstFile) {
  FlightSet set = make_set();
  set.set_data(set.open("/d/A.PRN", "A.PRN"), flight("Alpha", 100));
  EXPECT_EQ(set.newest_reference(), nullptr);
  ASSERT_TRUE(set.keep_reference());
  const SetFlight* kept = set.newest_reference();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->kind, FlightKind::kReference);
  EXPECT_TRUE(kept->path.empty());
  EXPECT_EQ(kept->data.h, set[0].data.h);
  EXPECT_FALSE(kept->markers.empty());
  // The file read again draws over the copy, which stays as it was.
  set.set_data(0, flight("Alpha", 50));
  // The height vectors can be compared exactly because flight() computes the same values each
  // time; 50 in place of 100 would show that the copy shares data with the file.
  EXPECT_EQ(set.newest_reference()->data.h, flight("Alpha", 100).h);
  EXPECT_EQ(set.primary_file(), &set[0]);
  set.remove(0);
  // The reference is still in the set here, but it does not count as a file.
  EXPECT_EQ(set.primary_file(), nullptr);
}

TEST(FlightSet, ComparisonFiguresOfEveryFlight) {
  FlightSet set = make_set();
  set.set_data(set.open("/d/A.PRN", "A.PRN"), flight("Alpha", 100));
  set.name_flights();
  EXPECT_FALSE(set.comparable());
  set.set_data(set.add(FlightKind::kLog, "/d/log.csv", "log.csv"), flight("", 80));
  set.add(FlightKind::kSimulation, "/d/gone.PRN", "gone.PRN");  // not read: no data
  set.name_flights();
  EXPECT_TRUE(set.comparable());
  const std::vector<ComparisonFigures> rows = set.comparison();
  // The flight without data still gets its row, so rows keep the set's order and indexes; the size
  // is asserted first because the lines below index up to 2.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "Alpha");
  EXPECT_DOUBLE_EQ(rows[0].stats.apogee_m, 100);
  EXPECT_DOUBLE_EQ(rows[0].stats.apogee_time_s, 1.0);
  EXPECT_EQ(rows[1].name, "log.csv");
  EXPECT_DOUBLE_EQ(rows[1].stats.apogee_m, 80);
  EXPECT_TRUE(rows[1].has_data);
  EXPECT_EQ(rows[2].name, "gone.PRN");
  EXPECT_FALSE(rows[2].has_data);
}

}  // namespace
}  // namespace orvplot
