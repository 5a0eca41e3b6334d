#!/usr/bin/env bash
# check-exports.sh LIBRARY HEADER-FOLDER: the library shows exactly the functions that the public headers declare.
set -euo pipefail

declared=$(sed -nE 's/^ZERN_API \w+ (\w+)\(.*/\1/p' "$2"/*.h | sort)
exported=$(nm --dynamic --defined-only --format=just-symbols "$1" | sort)
diff --label declared --label exported --unified=0 <(echo "$declared") <(echo "$exported")
