#include "orvplot/summary.h"

namespace orvplot {

int run_summary(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "orvplot --summary: not ready\n";
  return 2;
}

}  // namespace orvplot
