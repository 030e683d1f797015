#!/bin/bash
# At 100 % (96 dpi, a screen of 1024 x 768): the menu, its images, the dialog and a menu of
# 600 entries, as dpi-lib.sh describes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"
source "$(dirname "$0")/dpi-lib.sh"

dpi_scenario 70-scale-100 96
