#!/usr/bin/env python3
"""Holds room results to docs/room-result.schema.json.

  --sim PATH --room NAME  runs the simulator on a built-in room and checks the result it hands over
  --self-check            checks a hand-made result that has every kind of record, then makes sure
                          that each broken copy of it is refused, so that the check can fail

A result passes when the schema (draft 2020-12) accepts it and every object's members come in the
order the schema lists them: the order is part of the format, and a schema cannot say so itself.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

try:
    from jsonschema import Draft202012Validator
except ImportError:
    print("check_room_result_schema: python3-jsonschema is missing (scripts/install-deps)")
    sys.exit(2)


def load_result(text):
    def refuse(constant):
        raise ValueError(f"bare {constant} is not JSON; the module writes it as a string")

    return json.loads(text, parse_constant=refuse)


def resolve(schema, root):
    while "$ref" in schema:
        name = schema["$ref"].removeprefix("#/$defs/")
        schema = root["$defs"][name]
    return schema


def order_problems(instance, schema, root, where="$"):
    """Objects whose members are not in the order of their schema's properties."""
    schema = resolve(schema, root)
    problems = []
    if isinstance(instance, dict) and "properties" in schema:
        # Members the schema does not know are the validator's to report.
        present = [name for name in instance if name in schema["properties"]]
        expected = [name for name in schema["properties"] if name in instance]
        if present != expected:
            problems.append(f"{where}: members in the order {present}, expected {expected}")
        for name, value in instance.items():
            if name in schema["properties"]:
                problems += order_problems(value, schema["properties"][name], root, f"{where}.{name}")
    elif isinstance(instance, list) and "items" in schema:
        for index, item in enumerate(instance):
            problems += order_problems(item, schema["items"], root, f"{where}[{index}]")
    return problems


def problems_of(result, schema):
    validator = Draft202012Validator(schema)
    found = [f"{'.'.join(map(str, error.absolute_path)) or '$'}: {error.message}"
             for error in validator.iter_errors(result)]
    return found + order_problems(result, schema, schema)


def check_simulated_room(schema, sim, room):
    with tempfile.TemporaryDirectory(prefix="orrin-room-schema-") as work:
        out = os.path.join(work, "room.json")
        run = subprocess.run([sim, "--room", room, "--seed", "1", "--quiet", "--out", out],
                             capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(out):
            print(f"orrin-sim --room {room} handed over no room (exit {run.returncode})")
            print(run.stderr)
            return 1
        with open(out, encoding="utf-8") as file:
            result = load_result(file.read())
    problems = problems_of(result, schema)
    for problem in problems:
        print(f"room {room}: {problem}")
    if not problems:
        print(f"room {room}: the result matches the schema "
              f"({len(result['ListCorners'])} corners)")
    return 1 if problems else 0


def hand_made_result():
    vec3 = {"x": 1.0, "y": -1.2, "z": "Infinity"}
    item = {"StartCorner": vec3, "EndCorner": {"x": 2.0, "y": 0.9, "z": 1.0E-05}, "Type": 0,
            "Subtype": "door_single", "Guid": "4f9c1f8e-2b1d-4d3a-9a55-6c0e2b7d1a10",
            "IsManuallyMade": False, "HasBeenConfirmed": True}
    return {
        "ListCorners": [{"Position": vec3, "IsStartingDoor": True, "IsEndingDoor": False}],
        "ListWallItems": [item],
        "ListInsertedItems": [dict(item, Type=3, Subtype=None, IsManuallyMade=True)],
        "RoomHeight": 2.5,
        "ListPlanes": [{
            "Position": vec3,
            "Rotation": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0,
                         "eulerAngles": {"x": 0.0, "y": 359.999969, "z": "NaN"}},
            "Extents": {"x": 2.0, "y": 1.5},
            "Classification": "Floor", "PlaneAlignment": "HorizontalUp", "IsFloorPlane": True}],
        "ListPhotoAnnotations": [{"Position": vec3, "Rotation": {"x": 10.0, "y": 0.0, "z": 0.0},
                                  "Path": "/data/photo 1.jpg"}],
        "DepthImageWidth": 0,
        "DepthImageHeight": 0,
    }


def broken(change):
    result = hand_made_result()
    change(result)
    return result


def move_first(members, name):
    """Puts one member first, keeping the others in their order."""
    value = members.pop(name)
    rest = dict(members)
    members.clear()
    members[name] = value
    members.update(rest)


BROKEN_RESULTS = {
    "a corner without IsEndingDoor": lambda r: r["ListCorners"][0].pop("IsEndingDoor"),
    "a member the room does not have": lambda r: r.update(Walls=[]),
    "wall item type 5": lambda r: r["ListWallItems"][0].update(Type=5),
    "a numeric Subtype": lambda r: r["ListWallItems"][0].update(Subtype=7),
    "a room height that is text": lambda r: r.update(RoomHeight="tall"),
    "a fractional depth image width": lambda r: r.update(DepthImageWidth=1.5),
    "no plane list": lambda r: r.update(ListPlanes=None),
    "a plane rotation without eulerAngles": lambda r: r["ListPlanes"][0]["Rotation"].pop("eulerAngles"),
    "an unknown plane classification": lambda r: r["ListPlanes"][0].update(Classification="Sofa"),
    "a photo turned by 360 degrees": lambda r: r["ListPhotoAnnotations"][0]["Rotation"].update(x=360.0),
    "a photo rotation as a quaternion": lambda r: r["ListPhotoAnnotations"][0]["Rotation"].update(w=1.0),
    "a vector with a fourth member": lambda r: r["ListCorners"][0]["Position"].update(w=0.0),
    "the room's members out of order": lambda r: move_first(r, "RoomHeight"),
    "a wall item's members out of order": lambda r: move_first(r["ListWallItems"][0], "Guid"),
}


def self_check(schema):
    failures = 0
    problems = problems_of(hand_made_result(), schema)
    for problem in problems:
        print(f"hand-made result: {problem}")
        failures += 1
    for name, change in BROKEN_RESULTS.items():
        if not problems_of(broken(change), schema):
            print(f"hand-made result with {name}: accepted, but must be refused")
            failures += 1
    if not failures:
        print(f"the hand-made result passes; all {len(BROKEN_RESULTS)} broken copies are refused")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schema", required=True)
    parser.add_argument("--sim")
    parser.add_argument("--room")
    parser.add_argument("--self-check", action="store_true")
    arguments = parser.parse_args()

    with open(arguments.schema, encoding="utf-8") as file:
        schema = json.load(file)
    Draft202012Validator.check_schema(schema)

    if arguments.self_check:
        return self_check(schema)
    if not arguments.sim or not arguments.room:
        parser.error("--sim and --room, or --self-check")
    return check_simulated_room(schema, arguments.sim, arguments.room)


if __name__ == "__main__":
    sys.exit(main())
