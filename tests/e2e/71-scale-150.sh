#!/bin/bash
# At 150 % (144 dpi, a screen of 1536 x 1152): the menu, its images, the dialog and a menu of
# 600 entries, as dpi-lib.sh describes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"
source "$(dirname "$0")/dpi-lib.sh"

dpi_scenario 71-scale-150 144
