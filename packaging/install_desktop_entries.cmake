# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time: writes the desktop entries of the four windows with the launcher's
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

# One entry per window program: its name, what it is, the words a menu search finds it
# by, and the file types it opens from a file manager (with the field code that hands
# it the files).
function(rocketry_entry PROGRAM NAME GENERIC COMMENT KEYWORDS FIELD_CODE MIME)
  if(MIME)
    set(MIME_LINE "MimeType=${MIME}")
  else()
    set(MIME_LINE "")
  endif()
  configure_file("${ROCKETRY_DESKTOP_TEMPLATE}" "${ROCKETRY_STAGE_DIR}/${PROGRAM}.desktop" @ONLY)
  set(entries ${entries} "${ROCKETRY_STAGE_DIR}/${PROGRAM}.desktop" PARENT_SCOPE)
endfunction()

rocketry_entry(zeniloft "Zeniloft" "Model Rocket Flight Simulator"
  "Predict the altitude, speed and ejection delay of a model rocket"
  "altitude;flight;simulation;motor;thrust;" " %f" "application/x-zeniloft-simulation;")
rocketry_entry(pivara "Pivara" "Center of Pressure Calculator"
  "Find a model rocket's center of pressure with the Barrowman equations"
  "center of pressure;stability;Barrowman;fins;" " %f"
  "application/x-pivara-design;application/x-pivara-old-design;")
rocketry_entry(orvplot "Orvplot" "Rocket Flight Graph"
  "Plot and compare the altitude, velocity and acceleration of model rocket flights"
  "graph;plot;flight;altimeter;apogee;" " %F" "application/x-zeniloft-data-points;")
rocketry_entry(quillan "Quillan" "Rocket Motor Thrust-Curve Editor"
  "Edit the thrust curves and figures of model rocket motors"
  "motor;thrust curve;impulse;RASP;eng;" " %f" "application/x-rasp-eng;")

file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ROCKETRY_APPS_DIR}" TYPE FILE FILES ${entries})
