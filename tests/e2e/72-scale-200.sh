#!/bin/bash
# At 200 % (192 dpi, a screen of 2048 x 1536): the menu, its images, the dialog and a menu of
# 600 entries, as dpi-lib.sh describes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"
source "$(dirname "$0")/dpi-lib.sh"

dpi_scenario 72-scale-200 192
