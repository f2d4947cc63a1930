#!/usr/bin/env bash
# The game in a browser: builds the libraries (tools/build-web-deps.sh, cached outside
# the tree) and the page (the web preset, build/web/stickduo.html), then serves it on
# http://127.0.0.1:${PORT:-8080}/stickduo.html, any static server being enough.
#   tools/web.sh          build and serve
#   tools/web.sh build    build only
#   tools/web.sh test     build, then play it in Chromium (tests/web; installs Debian's
#                         chromium when it is missing, and the test's npm package)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"

tools/build-web-deps.sh
prefix="${STICKDUO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stickduo-web}/prefix"
# emscripten 3.1.6's JavaScript tools break on Node's built-in fetch.
export NODE_PATH=/usr/share/nodejs
NODE_OPTIONS=--no-experimental-fetch cmake --preset web -DSTICKDUO_WEB_PREFIX="$prefix" >/dev/null
NODE_OPTIONS=--no-experimental-fetch cmake --build build/web -j"${STICKDUO_WEB_JOBS:-3}" --target stickduo

case "$mode" in
  build) ;;
  serve)
    echo "web: serving http://127.0.0.1:${PORT:-8080}/stickduo.html (Ctrl+C ends)"
    exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory build/web ;;
  test)
    if ! command -v chromium >/dev/null 2>&1 && [ -z "${CHROMIUM:-}" ]; then
      if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends chromium
    fi
    cd tests/web
    # playwright-core drives the system's browser; it never downloads one.
    [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
    exec node --test ;;
  *) echo "usage: tools/web.sh [serve|build|test]" >&2; exit 2 ;;
esac
