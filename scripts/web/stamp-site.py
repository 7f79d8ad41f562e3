"""Stamps the written site with its build: every file's size and SHA-256 go into build.js
(the loader's byte totals) and into sw.js (the files the service worker keeps, under a
version key made from them, so that a new build is a new cache and never a mix).

Usage: stamp-site.py SITE-DIR
"""
import hashlib
import json
import pathlib
import sys

kPlaceholder = "const kBuild = null;"


def Entry(data):
    return {"size": len(data), "sha256": hashlib.sha256(data).hexdigest()}


def main():
    site = pathlib.Path(sys.argv[1])
    files = {}
    for path in sorted(p for p in site.rglob("*") if p.is_file()):
        name = path.relative_to(site).as_posix()
        if name not in ("build.js", "sw.js"):
            files[name] = Entry(path.read_bytes())
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    build = json.dumps({"version": version, "files": files}, sort_keys=True)
    loader_view = f"// This build's files, written by scripts/web/stamp-site.py.\nvar kBuild = {build};\n"
    (site / "build.js").write_text(loader_view)
    files["build.js"] = Entry(loader_view.encode())

    worker = site / "sw.js"
    text = worker.read_text()
    if kPlaceholder not in text:
        sys.exit(f"stamp-site: {worker} has no '{kPlaceholder}' line")
    stamped = json.dumps({"version": version, "files": files}, sort_keys=True)
    worker.write_text(text.replace(kPlaceholder, f"const kBuild = {stamped};"))
    print(f"web: site {version}, {len(files) + 1} files")


if __name__ == "__main__":
    main()
