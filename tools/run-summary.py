#!/usr/bin/env python3
"""Prints what a headless `make run` did, from the local game server's log: the login, the room and
table, the game's result and the player's gold change, any rule the client broke, and where the
pictures are. Exit status 1 when the client broke a rule or no game ended."""
import json
import os
import struct
import sys


def main(log_path, frames):
    user = chair = room = table = None
    result = None
    errors = []
    with open(log_path, encoding="utf-8") as log:
        for line in log:
            try:
                entry = json.loads(line)
            except ValueError:
                continue
            if "error" in entry:
                errors.append(entry["error"])
            if entry.get("direction") != "out" or "body" not in entry:
                continue
            body = bytes.fromhex(entry["body"])
            pair = (entry.get("main"), entry.get("sub"))
            if pair == (1, 100) and len(body) >= 4:
                user = struct.unpack_from("<i", body)[0]
            elif pair == (3, 110) and len(body) >= 4:
                table, chair = struct.unpack_from("<HH", body)
                room = entry.get("role", "").replace("room:", "")
            elif pair == (100, 17) and len(body) >= 22:
                base, lord_won, lord = struct.unpack_from("<IBB", body)
                multiple = struct.unpack_from("<H", body, 8)[0]
                gold = struct.unpack_from("<3i", body, 10)
                result = (base, lord_won, lord, multiple, gold)
    print("login: player %s" % (user if user is not None else "none"))
    if room is not None:
        print("room %s: table %s, chair %s" % (room, table, chair))
    if result:
        base, lord_won, lord, multiple, gold = result
        mine = gold[chair] if chair is not None and chair < 3 else None
        print("result: base score %d, multiple %d, the lord (chair %d) %s; my gold %s" %
              (base, multiple, lord, "won" if lord_won else "lost",
               "%+d" % mine if mine is not None else "unknown"))
    else:
        print("result: no game ended")
    for error in errors:
        print("client broke a rule: %s" % error)
    if os.path.isdir(frames):
        print("pictures: %s (%d files)" % (frames, len(os.listdir(frames))))
    return 1 if errors or not result else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
