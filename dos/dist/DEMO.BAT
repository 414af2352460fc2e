@ECHO OFF
REM DEMO [640 | 800 | 1024 | 1280 | 1600]: the display driver of that resolution draws the
REM demo CAD screen (640x480 when none is given) and leaves it there until a key is pressed.
SET DEMOW=%1
IF "%DEMOW%"=="" SET DEMOW=640
IF NOT EXIST VESA%DEMOW%.DRV GOTO USAGE
VDHOST.EXE /K VESA%DEMOW%.DRV DEMO%DEMOW%.CAL NUL > NUL
IF ERRORLEVEL 1 GOTO FAILED
GOTO END
:USAGE
ECHO Usage: DEMO 640, DEMO 800, DEMO 1024, DEMO 1280 or DEMO 1600
GOTO END
:FAILED
ECHO The driver could not show the demo at this resolution. To see why, run:
ECHO   VDHOST VESA%DEMOW%.DRV DEMO%DEMOW%.CAL NUL
:END
SET DEMOW=
