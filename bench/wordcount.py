#!/usr/bin/env python3
"""A plain word count to compare with: the file read whole as CP866, split on non-letters with
re.split, the words counted with collections.Counter; prints the number of words and of
distinct ones. Usage: bench/wordcount.py FILE"""
import collections
import re
import sys

text = open(sys.argv[1], encoding="cp866", errors="replace").read()
counts = collections.Counter(re.split(r"[\W\d_]+", text))
counts.pop("", None)  # before the first word and after the last
print(sum(counts.values()), len(counts))
