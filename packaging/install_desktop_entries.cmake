# Run at install time: writes the desktop entries of both windows with the launcher's
# absolute path under the prefix being installed to, and installs them.
if(IS_ABSOLUTE "${ROCKETRY_BINDIR}")
  set(launcher "${ROCKETRY_BINDIR}/rocketry-start")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${ROCKETRY_BINDIR}/rocketry-start")
endif()

# A desktop entry value escapes backslashes; Exec also quotes its program, escaping
# the characters that are special inside the quotes, and doubles "%" (a field code).
string(REPLACE "\\" "\\\\" try_exec "${launcher}")
set(quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
set(quoted "\"${quoted}\"")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")

set(EXEC "${quoted}")
set(TRYEXEC "${try_exec}")
set(entries)

set(PROGRAM zeniloft)
set(NAME "Zeniloft")
set(GENERIC "Model Rocket Flight Simulator")
set(COMMENT "Predict the altitude, speed and ejection delay of a model rocket")
set(KEYWORDS "altitude;flight;simulation;motor;thrust;")
configure_file("${ROCKETRY_DESKTOP_TEMPLATE}" "${ROCKETRY_STAGE_DIR}/zeniloft.desktop" @ONLY)
list(APPEND entries "${ROCKETRY_STAGE_DIR}/zeniloft.desktop")

set(PROGRAM pivara)
set(NAME "Pivara")
set(GENERIC "Center of Pressure Calculator")
set(COMMENT "Find a model rocket's center of pressure with the Barrowman equations")
set(KEYWORDS "center of pressure;stability;Barrowman;fins;")
configure_file("${ROCKETRY_DESKTOP_TEMPLATE}" "${ROCKETRY_STAGE_DIR}/pivara.desktop" @ONLY)
list(APPEND entries "${ROCKETRY_STAGE_DIR}/pivara.desktop")

file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ROCKETRY_APPS_DIR}" TYPE FILE FILES ${entries})
