#!/usr/bin/env python3
"""Writes COUNT distinct words, one a line, in CP866 with CR LF line ends: small Cyrillic
letters, 7 to 15 of them, and no two with the same first five letters, so that every word is a
new entry of the word table. The same COUNT always gives the same file.
Usage: bench/make-distinct.py COUNT FILE"""
import random
import sys

# The 32 small letters а..я in CP866.
LETTERS = bytes(range(0xA0, 0xB0)) + bytes(range(0xE0, 0xF0))


def prefix(number):
    """Five letters spelling a number below 32**5."""
    return bytes(LETTERS[(number >> shift) & 31] for shift in (20, 15, 10, 5, 0))


def main():
    count, path = int(sys.argv[1]), sys.argv[2]
    random.seed(count)
    with open(path, "wb") as out:
        for number in random.sample(range(32**5), count):
            tail = bytes(random.choices(LETTERS, k=random.randint(2, 10)))
            out.write(prefix(number) + tail + b"\r\n")


if __name__ == "__main__":
    main()
