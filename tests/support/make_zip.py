#!/usr/bin/env python3
"""Writes test archives in forms the launcher meets in the wild.

Usage: make_zip.py <descriptors|zip64|many> <archive> <count>
Members come on standard input, one a line: hex name, hex content, and
"deflate" or "store".

descriptors  Python's zipfile writing into a pipe: every member is followed
             by a data descriptor and its local header holds no sizes.
zip64        every size and offset of the directory stands in a ZIP64 extra
             field, and the archive ends with the ZIP64 end records.
many         the members, then <count> tiny stored members, so that the entry
             count needs the ZIP64 end records.
"""

import io
import struct
import subprocess
import sys
import zipfile
import zlib


def read_members():
    members = []
    for line in sys.stdin.read().splitlines():
        name, content, method = line.split(" ")
        members.append((bytes.fromhex(name), bytes.fromhex(content), method == "deflate"))
    return members


def write_descriptors(path, members):
    # A pipe cannot seek, so zipfile writes data descriptors.
    script = ("import sys, zipfile\n"
              "members = eval(sys.argv[1])\n"
              "with zipfile.ZipFile(sys.stdout.buffer, 'w') as archive:\n"
              "    for name, content, deflate in members:\n"
              "        info = zipfile.ZipInfo(name.decode())\n"
              "        info.compress_type = zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED\n"
              "        with archive.open(info, 'w') as member:\n"
              "            member.write(content)\n")
    with open(path, "wb") as output:
        subprocess.run([sys.executable, "-c", script, repr(members)], stdout=output, check=True)


def write_zip64(path, members):
    out = io.BytesIO()
    directory = io.BytesIO()
    for name, content, deflate in members:
        if deflate:
            packer = zlib.compressobj(6, zlib.DEFLATED, -15)
            packed = packer.compress(content) + packer.flush()
        else:
            packed = content
        method = 8 if deflate else 0
        crc = zlib.crc32(content)
        offset = out.tell()
        local_extra = struct.pack("<HHQQ", 1, 16, len(content), len(packed))
        out.write(struct.pack("<IHHHHHIIIHH", 0x04034b50, 45, 0, method, 0, 0, crc,
                              0xFFFFFFFF, 0xFFFFFFFF, len(name), len(local_extra)))
        out.write(name + local_extra + packed)
        extra = struct.pack("<HHQQQ", 1, 24, len(content), len(packed), offset)
        directory.write(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 45, 45, 0, method, 0, 0,
                                    crc, 0xFFFFFFFF, 0xFFFFFFFF, len(name), len(extra), 0, 0, 0,
                                    0, 0xFFFFFFFF))
        directory.write(name + extra)
    directory_offset = out.tell()
    out.write(directory.getvalue())
    record = out.tell()
    count = len(members)
    out.write(struct.pack("<IQHHIIQQQQ", 0x06064b50, 44, 45, 45, 0, 0, count, count,
                          len(directory.getvalue()), directory_offset))
    out.write(struct.pack("<IIQI", 0x07064b50, 0, record, 1))
    out.write(struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                          0xFFFFFFFF, 0))
    with open(path, "wb") as output:
        output.write(out.getvalue())


def write_many(path, members, count):
    with zipfile.ZipFile(path, "w") as archive:
        for name, content, deflate in members:
            archive.writestr(name.decode(), content,
                             zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED)
        for index in range(count):
            archive.writestr(f"filler/{index}.txt", b"", zipfile.ZIP_STORED)


def main():
    mode, path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    members = read_members()
    if mode == "descriptors":
        write_descriptors(path, members)
    elif mode == "zip64":
        write_zip64(path, members)
    elif mode == "many":
        write_many(path, members, count)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
