# The browser checks' start, sourced: sets root and site to the built site (or stops with a
# clear line when there is none) and copies the check's own scripts (scripts/web/NAME/*.kws)
# beside the page. Usage: source site-for-check.sh NAME
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
site="$root/build-web/site"
if [ ! -f "$site/kettlewick.js" ]; then
  echo "$1-check: no $site (bash scripts/web.sh --build makes it)" >&2
  exit 2
fi
mkdir -p "$site/scripts"
cp "$root/scripts/web/$1/"*.kws "$site/scripts/"
