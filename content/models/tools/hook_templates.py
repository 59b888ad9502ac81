#!/usr/bin/env python3
"""Puts the generated car models into the car templates: a MeshRenderer on
each object that shows a model (the part variants, the wheels' brake discs,
the rim set's designs and tyre) and the objects the models add (body, glass,
lamps, cockpit, Misc, Headlights, shadow, the in-car camera anchor), as
listed by countersteer_car_template_parts; the cars' liveries become the
generated ones. Everything else in the templates is left as it is, in its
own layout.

    content/models/tools/hook_templates.py <path to countersteer_car_template_parts>

Run it again after the model list changes; it only ever sets what the list names.
"""
import json
import pathlib
import subprocess
import sys

CONTENT = pathlib.Path(__file__).resolve().parents[2]
WIDTH = 120

class Object(dict):
    """A JSON object that remembers its layout in the file: True across
    lines, False on one line, None for new ones."""
    expanded = None


class Array(list):
    expanded = None


def touch(node):
    """Lets a changed object or array be laid out afresh."""
    node.expanded = None
    return node


class _Parser:
    def __init__(self, text):
        self.text = text
        self.i = 0

    def space(self):
        while self.i < len(self.text) and self.text[self.i] in " \t\r\n":
            self.i += 1

    def value(self):
        self.space()
        c = self.text[self.i]
        if c == "{":
            return self.object()
        if c == "[":
            return self.array()
        decoder = json.JSONDecoder()
        value, end = decoder.raw_decode(self.text, self.i)
        self.i = end
        return value

    def object(self):
        result = Object()
        self.i += 1
        start = self.i
        self.space()
        result.expanded = "\n" in self.text[start:self.i]
        if self.text[self.i] == "}":
            self.i += 1
            return result
        while True:
            self.space()
            key = self.value()
            self.space()
            assert self.text[self.i] == ":", f"':' expected at {self.i}"
            self.i += 1
            result[key] = self.value()
            self.space()
            c = self.text[self.i]
            self.i += 1
            if c == "}":
                return result
            assert c == ",", f"',' expected at {self.i - 1}"

    def array(self):
        result = Array()
        self.i += 1
        start = self.i
        self.space()
        result.expanded = "\n" in self.text[start:self.i]
        if self.text[self.i] == "]":
            self.i += 1
            return result
        while True:
            result.append(self.value())
            self.space()
            c = self.text[self.i]
            self.i += 1
            if c == "]":
                return result
            assert c == ",", f"',' expected at {self.i - 1}"


def loads(text):
    return _Parser(text).value()


def _inline(v):
    if isinstance(v, dict):
        if not v:
            return "{}"
        return "{ " + ", ".join(json.dumps(k) + ": " + _inline(x) for k, x in v.items()) + " }"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    return json.dumps(v, ensure_ascii=False)


def _format(v, indent, used, tail):
    """`used`: columns taken on the line before the value; `tail`: characters after it (a comma)."""
    flat = _inline(v)
    if not isinstance(v, (dict, list)) or not v:
        return flat
    expanded = getattr(v, "expanded", None)
    if expanded is False or (expanded is None and used + len(flat) + tail <= WIDTH):
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        keys = list(v)
        lines = []
        for n, k in enumerate(keys):
            key = json.dumps(k) + ": "
            comma = 1 if n + 1 < len(keys) else 0
            lines.append(pad + key + _format(v[k], indent + 2, indent + 2 + len(key), comma))
        return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"
    lines = []
    for n, x in enumerate(v):
        comma = 1 if n + 1 < len(v) else 0
        lines.append(pad + _format(x, indent + 2, indent + 2, comma))
    return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"


def dumps(value):
    return _format(value, 0, 0, 0) + "\n"


def child(parent, name, create):
    """The child object called `name`, made (empty) when `create` is set."""
    children = parent.setdefault("children", Array())
    for c in children:
        if c.get("name") == name:
            return c
    if not create:
        return None
    touch(children)
    made = Object()
    made["name"] = name
    children.append(made)
    return made


def at_path(root, path, create):
    """The object at `path`; the children lists on the way that were written
    on one line are laid out afresh, since what they hold is about to grow."""
    node = root
    for name in path.split("/"):
        children = node.get("children")
        if children is not None and children.expanded is False:
            touch(children)
        node = child(node, name, create)
        if node is None:
            raise SystemExit(f"no object {path}")
    return node


ORDER = ["name", "tag", "active", "position", "rotation", "scale", "components", "children"]


def in_order(node):
    """The object's members in the templates' usual order, others after them."""
    members = sorted(node.items(), key=lambda kv: ORDER.index(kv[0]) if kv[0] in ORDER else len(ORDER))
    node.clear()
    node.update(members)


def renderer(part):
    fields = Object()
    fields["mesh"] = Object(asset=part["mesh"])
    fields["materials"] = Array(Object(asset=m) for m in part["materials"])
    if not part["castShadows"]:
        fields["castShadows"] = False
    component = Object()
    component["type"] = "MeshRenderer"
    component["fields"] = fields
    return component


def place(root, part, existing):
    """Sets one listed object up; objects the templates already have keep their own switches."""
    node = at_path(root, part["object"], create=True)
    new = len(node) == 1
    if "mesh" in part:
        components = node.get("components", Array())
        kept = Array(c for c in components if c.get("type") != "MeshRenderer")
        kept.append(renderer(part))
        node["components"] = touch(kept)
        # A stand-in's placement does not apply: the models are made in their parent's frame.
        for key in ("position", "rotation", "scale"):
            if key in node and key not in part:
                del node[key]
    for key in ("position", "rotation"):
        if key in part:
            node[key] = Array(int(v) if float(v).is_integer() else round(v, 4) for v in (round(x, 4) for x in part[key]))
    if (new or part["object"] not in existing) and not part["active"]:
        node["active"] = False
    in_order(node)
    touch(node)


def objects(node, prefix=""):
    found = set()
    for c in node.get("children", []):
        path = prefix + c["name"]
        found.add(path)
        found |= objects(c, path + "/")
    return found


def hook_car(name, recipe):
    file = CONTENT / "cars" / f"{name}.json"
    root = loads(file.read_text())
    existing = objects(root)
    for part in recipe["parts"]:
        place(root, part, existing)
    for component in root["components"]:
        if component["type"] == "Car":
            component["fields"]["liveries"] = touch(Array(Object(asset=path) for path in recipe["liveries"]))
            component["fields"]["BodyColorMaterial"] = Object(asset=recipe["paint"])
    file.write_text(dumps(root))


def hook_rims(parts):
    file = CONTENT / "cars" / "rims" / "Rims.json"
    root = loads(file.read_text())
    existing = objects(root)
    for part in parts:
        place(root, part, existing)
    file.write_text(dumps(root))


def main():
    listing = json.loads(subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout)
    for name, recipe in listing["cars"].items():
        hook_car(name, recipe)
    hook_rims(listing["rims"])


if __name__ == "__main__":
    main()
