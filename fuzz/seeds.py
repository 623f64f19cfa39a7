#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets under fuzz/corpus/<target>/.

fuzz_messages starts from every example of docs/message-catalogue.md (the texts the catalogue
test holds to the code) and from a simulated capture's transcript (its translation keys as a
texts map, its room as a corner message); fuzz_feed and fuzz_capture from scripted sessions in
their byte encodings, which the encoders below mirror from the targets' sources.

    fuzz/seeds.py [--sim build/release/tools/orrin-sim]
"""
import argparse
import json
import os
import re
import struct
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

# fuzz_messages: the letter of each operation.
LETTERS = {
    ("BootstrapScene", "OnNativeMessageReceived"): "B",
    ("ArNativeMessageReceiver", "OnNativeMessageReceived"): "A",
    ("ArManager", "OnConfigMessageReceived"): "C",
    ("CaptureProcessManager", "OnTranslationsReady"): "T",
    ("CaptureProcessManager", "OnExitClick"): "X",
    ("SensorCaptureManager", "OnTranslationsReady"): "t",
    ("SensorCaptureManager", "OnExitClick"): "x",
}
OPEN = {"ArCapture": 'B{"Type":100}', "SensorCapture": 'B{"Type":101}', "Bootstrap": ""}


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def messages(lines, options="0"):
    return "\n".join([options] + [line for line in lines if line]) + "\n"


def catalogue_seeds():
    text = open(os.path.join(ROOT, "docs", "message-catalogue.md")).read()
    pattern = re.compile(r"Example \((\w+), (\w+)\.(\w+)\):\n```json\n(.*?)\n```", re.S)
    for index, (scene, obj, operation, body) in enumerate(pattern.findall(text)):
        letter = LETTERS[(obj, operation)]
        line = letter + body
        write("fuzz_messages", f"catalogue-{index:02d}",
              messages([OPEN[scene], line] if scene != "Bootstrap" else [line]))
    exits = [OPEN["ArCapture"], 'A{"Type":6,"IsLidarCompatible":true}', "X", "X"]
    write("fuzz_messages", "exit-twice", messages(exits, "1"))
    write("fuzz_messages", "any-name",
          messages([OPEN["ArCapture"], "@CaptureProcessManager\tFinishCapture\t", "@%s%n\t%n\t{}"]))


def transcript_seeds(sim):
    with tempfile.TemporaryDirectory() as work:
        transcript = os.path.join(work, "transcript.jsonl")
        room = os.path.join(work, "room.json")
        subprocess.run([sim, "--quiet", "--transcript", transcript, "--out", room], check=True)
        calls = [json.loads(line) for line in open(transcript)]
        room_text = open(room).read().strip()
    keys = json.loads([c for c in calls if c.get("call") == "onOrrinLoaded"][-1]["args"][0])
    texts = json.dumps({key: key + " {0}" for key in keys}, separators=(",", ":"))
    write("fuzz_messages", "sim-translations", messages([OPEN["ArCapture"], "T" + texts]))
    corners = json.loads(room_text)
    corners["Type"] = 5
    write("fuzz_messages", "sim-room-as-corners",
          messages([OPEN["ArCapture"], "A" + json.dumps(corners, separators=(",", ":"))]))


# fuzz_feed: one byte picks the call, its arguments follow raw.
def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def pose(x, y, z, qx=0.0, qy=0.0, qz=0.0, qw=1.0):
    return f32(x, y, z, qx, qy, qz, qw)


def plane(ident, y, size, boundary=()):
    points = len(boundary) // 2
    return (bytes([ident]) + pose(0, y, 0) + f32(size, size) + bytes([1, 2]) + bytes([0]) +
            struct.pack("<b", points) + f32(*boundary))


def planes(added=(), updated=(), removed=(), null_added=False):
    counts = len(added) | (len(updated) << 2) | (len(removed) << 4) | (64 if null_added else 0)
    return bytes([3, counts]) + b"".join(added) + b"".join(updated) + bytes(removed)


def image(fmt, width, height, stride, chroma_stride=0, fill=0x80, flags=0):
    return (bytes([flags]) + struct.pack("<bbbhBhB", fmt, width, height, stride, fill,
                                         chroma_stride, fill))


def feed_seeds():
    floor = plane(1, -1.2, 4.0, (-2, -2, 2, -2, 2, 2, -2, 2))
    look_down = bytes([0]) + pose(0, 0, 0, 0.70710678, 0, 0, 0.70710678)
    intrinsics = bytes([1]) + f32(1500, 1500, 540, 960) + struct.pack("<hh", 1080, 1920)
    frames = bytes([13, 7])
    write("fuzz_feed", "floor-and-aim", bytes([0]) + floor_report(floor) + look_down + frames)
    write("fuzz_feed", "planes-repeated-ids",
          bytes([0]) + planes([floor, plane(2, 0.5, 1.0)]) + frames +
          planes(removed=[2, 2]) + planes(updated=[plane(1, -1.0, 3.0)], removed=[1]) +
          planes(added=[plane(3, 0, 1)], null_added=True) + frames)
    write("fuzz_feed", "images",
          bytes([2]) + floor_report(floor) + intrinsics +
          bytes([4, 1]) + f32(0.5) + image(0, 4, 4, 12) +
          bytes([4, 1]) + f32(0.5) + image(2, 4, 4, 4, 4) +
          bytes([4, 0]) + f32(0) + image(3, 5, 3, 5, 6) +
          bytes([5]) + image(6, 4, 4, 16) + image(4, 4, 4, 4) +
          bytes([5]) + image(5, 4, 4, 8) + image(4, 4, 4, 3) +
          bytes([6, 9, 2]) + f32(0, -1.2, 1, 1, -1.2, 1) + frames)
    write("fuzz_feed", "sensor-device-frames",
          bytes([8]) + bytes([7]) + b"back\n" + bytes([0]) + image(1, 4, 4, 16) + frames)
    write("fuzz_feed", "input",
          bytes([0]) + floor_report(floor) + bytes([8]) + struct.pack("<hhb", 1920, 1080, 2) +
          bytes([9, 0, 0]) + f32(540, 960) + bytes([9, 0, 1]) + f32(560, 980) +
          bytes([9, 0, 3]) + f32(560, 980) + bytes([10, 7, 10, 0, 11, 3, 0]) + f32(1, 1) +
          bytes([12]) + f32(3600.0) + bytes([16]))
    names = FEED_NAMES
    write("fuzz_feed", "typing",
          bytes([0]) + frames +
          set_text(names.index("ConfigField"), b"Kitchen \xe2\x82\xac") +
          set_text(names.index(""), b"") + set_text(names.index("%s%n"), b"%s%n") +
          set_text(names.index("ConfigField"), b"a\xc0\xaf") +
          set_text(names.index("ConfigField"), b"\xe2\x82", form=1) +
          set_text(names.index("ConfigField"), b"abc", form=2) +
          set_text(names.index("ConfigField"), b"", form=3) + set_text(None, b"x") + frames)
    write("fuzz_feed", "desktop-mouse",
          bytes([32]) + frames + mouse(540, 960, 0, 0) + bytes([13, 0]) +
          mouse(600, 900, 1, 1.0) + mouse(620, 880, 1, 2.0) + bytes([13, 1]) +
          mouse(620, 880, 0, -3.0) + mouse(float("nan"), 880, 0, 0) + mouse(1, 1, -1, 0) +
          mouse(1, 1, 8, float("inf")) + bytes([10, 0]) + frames)


# The names a press, a drag or a typed text picks by index, as fuzz_feed.cpp lists them.
FEED_NAMES = ["AddCornerButton", "AddDoorButton", "UndoButton", "CloseRoomButton",
              "SetHeightButton", "ExitButton", "ExitConfirmButton", "CornerFirstUseCloseButton",
              "HeightFirstUseCloseButton", "DoneButton", "ExitCancelButton",
              "DebugCornersUpdateButton", "Canvas", "", "%s%n", "ConfigField"]


def set_text(name, line, form=0):
    """A typed text: form 1 repeats the line to the longest text taken, 2 one byte beyond,
    3 sends NULL; a name of None sends a NULL object."""
    if name is None:
        return bytes([14, form | 4]) + line + b"\n"
    return bytes([14, form, name]) + line + b"\n"


def mouse(x, y, buttons, wheel):
    return bytes([15]) + f32(x, y) + struct.pack("<b", buttons) + f32(wheel)


def floor_report(floor):
    return planes([floor]) + bytes([13, 1])


# fuzz_capture: one byte picks the step; values are bytes scaled into their ranges.
CONTROLS = ["AddCornerButton", "AddDoorButton", "UndoButton", "CloseRoomButton",
            "SetHeightButton", "ExitButton", "ExitConfirmButton", "ExitCancelButton",
            "CornerFirstUseCloseButton", "HeightFirstUseCloseButton", "AddCornerQteButton",
            "DisableTandorCircleButton"]
ITEM_TYPES = ["door", "double_door", "window", "outlet", "heater", "chair"]


def scaled(value, low, high):
    return max(0, min(255, round((value - low) / (high - low) * 255)))


def aim(x, z):
    return bytes([0, scaled(x, -4, 4), scaled(z, -4, 4)])


def press(control):
    return bytes([2, CONTROLS.index(control)])


def frames(count):
    steps = b""
    while count > 0:
        steps += bytes([3, min(count, 30) - 1])
        count -= 30
    return steps


def look(x, height, z, pitch, yaw):
    return bytes([1, scaled(x, -4, 4), scaled(z, -4, 4), scaled(height, 0, 3),
                  scaled(pitch, -90, 90), scaled(yaw, 0, 360)])


def detection(flags, top, bottom, kind, subtype):
    (tx, ty, tz), (bx, by, bz) = top, bottom
    values = [scaled(tx, -4, 4), scaled(ty, -1.5, 1.5), scaled(tz, -4, 4),
              scaled(bx, -4, 4), scaled(by, -1.5, 1.5), scaled(bz, -4, 4)]
    item = [1] if flags & 4 else []
    return bytes([4, flags, 0] + values + [ITEM_TYPES.index(kind), subtype] + item)


def hand_capture(corner_buttons, windoors):
    steps = aim(2, 2) + frames(60) + press("CornerFirstUseCloseButton") + frames(30)
    for (x, z), button in corner_buttons:
        steps += aim(x, z) + press(button) + frames(10)
    steps += frames(30) + press("HeightFirstUseCloseButton") + frames(30)
    steps += look(2, 2.5, 2, 0, 0) + frames(10) + press("SetHeightButton") + frames(10)
    steps += windoors + press("ExitButton") + frames(2)
    return steps


def capture_seeds():
    square = [((1, 1), "AddCornerButton"), ((3, 1), "AddDoorButton"), ((3, 3), "AddDoorButton"),
              ((1, 3), "AddCornerButton"), ((1.1, 1), "AddCornerButton")]
    door = detection(1 | 2, (1.5, 0.9, 3.0), (2.3, -1.2, 3.0), "door", 0)
    window = detection(1 | 4, (1.2, 1.0, 1.0), (2.0, 0.0, 1.0), "window", 2)
    inspect = bytes([7, 5, 7, 4])
    write("fuzz_capture", "square-room", b"0" + hand_capture(square, door + window + inspect))
    write("fuzz_capture", "square-room-depth",
          b"2" + bytes([10, 100]) + hand_capture(square, bytes([10, 120]) + inspect))
    undo = [((1, 1), "AddCornerButton"), ((3, 1), "AddCornerButton"), ((3, 1), "UndoButton"),
            ((3, 1), "AddCornerButton"), ((3, 3), "AddCornerButton"), ((1, 3), "AddCornerButton"),
            ((1, 3), "CloseRoomButton")]
    write("fuzz_capture", "undo-and-close", b"1" + hand_capture(undo, bytes([5, 0, 3]) + inspect))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "release", "tools", "orrin-sim"))
    arguments = parser.parse_args()
    catalogue_seeds()
    transcript_seeds(arguments.sim)
    feed_seeds()
    capture_seeds()


if __name__ == "__main__":
    main()
