// SPDX-License-Identifier: GPL-3.0-or-later
// The thrust-curve plot beside the table: the samples typed so far, joined from the
// implicit (0 s, 0 N), redrawn after every edit; the selected sample is marked. Both
// axes carry a grid at round-number ticks, by the tick rule every plot shares.
#pragma once

#include <QWidget>
#include <vector>

#include "quillan/record_form.h"

namespace quillan::view {

class CurvePlot : public QWidget {
 public:
  explicit CurvePlot(QWidget* parent = nullptr);

  void set_points(std::vector<CurveSample> points, int selected);
  // Thrust is drawn divided by `newtons_per_unit` and the axis named `unit_name`.
  void set_unit(double newtons_per_unit, const QString& unit_name);
  // The ticks of the last painting, for tests: seconds and thrust in the unit shown.
  const std::vector<double>& time_ticks() const { return time_ticks_; }
  const std::vector<double>& thrust_ticks() const { return thrust_ticks_; }
  const std::vector<CurveSample>& points() const { return points_; }
  QSize sizeHint() const override { return {360, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<CurveSample> points_;
  int selected_ = -1;  // index into points_ (0 is the implicit start), -1 for none
  double per_unit_ = 1.0;
  QString unit_name_ = QStringLiteral("Newtons");
  std::vector<double> time_ticks_, thrust_ticks_;
};

}  // namespace quillan::view
