#include "orvplot/altimeter_log.h"

#include "common/files.h"

namespace orvplot {

LogResult parse_altimeter_log(std::string_view, const std::string& name, const LogChoice&) {
  LogResult r;
  r.status = ReadStatus::kNoData;
  r.message = name + " could not be read as an altimeter log.";
  return r;
}

LogResult read_altimeter_log(const std::string& path, const LogChoice& choice,
                             const ReadProgress&) {
  return parse_altimeter_log({}, common::base_name(path), choice);
}

}  // namespace orvplot
