#!/usr/bin/env bash
# Runs one Windows program under Wine in the project's prefix (the emulator
# CTest uses for the cross build). The prefix and DISPLAY are set by test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prepare
exec wine "$@"
