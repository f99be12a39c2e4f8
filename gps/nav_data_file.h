// The navigation data file loader: replaces the flight plan with the
// waypoints of "navpak.prg" in the host's folder (HKEY_LOCAL_MACHINE
// "SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\7.0", value "Path"),
// or leaves it untouched, and says which in a GPS message: "LOADED %2d WPTS",
// "FILE NOT FOUND" or " CORRUPT FILE ".
//
// The file: up to 32 records of four lines (ident, free text, longitude,
// latitude); lines beginning with a space and bare line ends before a record
// are skipped. A coordinate line is a hemisphere character ("W" or "S" make
// it negative), then whole degrees, whole minutes and optionally "." and
// hundredths of a minute, each number the next run of digits.
#pragma once

#include <cstdio>

#include "gps/message.h"
#include "gps/navigation.h"
#include "gps/plan_slots.h"

// A successful load flies the new plan from its first waypoint, uncoupled.
void load_nav_data_file(FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message);
// The same from a file already open for reading in binary mode; the caller
// closes it.
void load_nav_data_from(std::FILE* file, FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message);
