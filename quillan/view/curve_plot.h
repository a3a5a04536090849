// The thrust-curve plot beside the table: the samples typed so far, joined from the
// implicit (0 s, 0 N), redrawn after every edit; the selected sample is marked.
#pragma once

#include <QWidget>
#include <vector>

#include "quillan/record_form.h"

namespace quillan::view {

class CurvePlot : public QWidget {
 public:
  explicit CurvePlot(QWidget* parent = nullptr);

  void set_points(std::vector<CurveSample> points, int selected);
  const std::vector<CurveSample>& points() const { return points_; }
  QSize sizeHint() const override { return {360, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<CurveSample> points_;
  int selected_ = -1;  // index into points_ (0 is the implicit start), -1 for none
};

}  // namespace quillan::view
