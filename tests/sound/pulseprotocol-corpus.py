# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the kept corpus of what a sound server sends the player, one file an input, into
pulseprotocol-corpus/ beside this file: answers and messages as PipeWire's and PulseAudio's
servers send them, samples, frames cut short, lengths longer than any answer and messages
that are none. The fuzz target and its replay in the suite read them; libFuzzer's finds,
merged by hand, sit beside them under names of their own.

    python3 tests/sound/pulseprotocol-corpus.py"""

import os
import struct

MESSAGES = 0xFFFFFFFF
NO_TAG = 0xFFFFFFFF
ERROR, REPLY, REQUEST, UNDERFLOW, KILLED, SUBSCRIBE_EVENT, STARTED = 0, 2, 61, 63, 64, 66, 86
STREAM = 7


def frame(body, channel=MESSAGES, length=None):
    """A frame: the body's length, the channel, a place and flags, then the body."""
    length = len(body) if length is None else length
    return struct.pack(">5I", length, channel, 0, 0, 0) + body


def numbers(*values):
    return b"".join(b"L" + struct.pack(">I", value) for value in values)


def text(value):
    return b"t" + value.encode() + b"\0"


def message(command, tag, *values, rest=b""):
    return frame(numbers(command, tag, *values) + rest)


def samples(count, channel=STREAM):
    return frame(bytes(i * 7 % 256 for i in range(count)), channel)


AUTHORISED = message(REPLY, 1, 0x80000023)
NAMED = message(REPLY, 2, 41)
# The stream, its sink input and the bytes it asks for; the buffer's sizes, the sample
# format, the channel map, the sink, whether it is suspended and its latency.
STREAM_CREATED = message(
    REPLY, 3, STREAM, 12, 3200, 0xFFFFFFFF, 3200, 0xFFFFFFFF, 640,
    rest=b"a\x03\x01" + struct.pack(">I", 16000) + b"m\x01\x00" + numbers(0)
    + text("auto_null") + b"0" + b"U" + struct.pack(">Q", 20000))
CORKED = message(REPLY, 4)
REQUESTED = message(REQUEST, NO_TAG, STREAM, 3200)
TRIGGERED = message(REPLY, 5)
BEGUN = message(STARTED, NO_TAG, STREAM)
DRAINED = message(REPLY, 6)
SESSION = AUTHORISED + NAMED + STREAM_CREATED + CORKED + REQUESTED + TRIGGERED + BEGUN + DRAINED

CORPUS = {
    "reply-to-authorise": AUTHORISED,
    "reply-to-name": NAMED,
    "reply-to-create-stream": STREAM_CREATED,
    "reply-with-tag-alone": CORKED,
    "error": message(ERROR, 3, 25),
    "error-with-no-code": message(ERROR, 3),
    "request": REQUESTED,
    "started": BEGUN,
    "underflow": message(UNDERFLOW, NO_TAG, STREAM),
    "stream-killed": message(KILLED, NO_TAG, STREAM),
    "subscribe-event": message(SUBSCRIBE_EVENT, NO_TAG, 0x10, 12),
    "first-not-a-number": message(REPLY, 2, rest=text("pipewire")),
    "first-cut-short": frame(numbers(REPLY, 2) + b"L\x00\x00"),
    "reply-with-a-blob": message(REPLY, 8, 1, rest=b"x" + struct.pack(">I", 1000) + bytes(1000)),
    "samples": samples(300),
    "samples-empty": frame(b"", STREAM),
    "samples-block": samples(4000),
    "samples-then-reply": samples(300) + TRIGGERED,
    "session": SESSION,
    "session-with-samples": AUTHORISED + samples(20) + NAMED + samples(1000, 3) + STREAM_CREATED
    + samples(0) + DRAINED,
    "many-requests": REQUESTED * 60,
    "nothing": b"",
    "part-of-a-header": AUTHORISED[:10],
    "cut-in-a-header": SESSION[: len(AUTHORISED + NAMED) + 10],
    "cut-in-a-body": SESSION[: len(AUTHORISED + NAMED) + 40],
    "cut-before-the-last-byte": SESSION[:-1],
    "header-alone": frame(b"", length=15),
    "reply-then-header-alone": AUTHORISED + frame(b"", length=15),
    "reply-then-reply-cut-short": AUTHORISED + NAMED[:25],
    "samples-then-reply-cut-short": samples(300) + TRIGGERED[:25],
    "samples-cut-short": AUTHORISED + samples(300)[:200],
    "longest-frame-cut-short": frame(numbers(REPLY, 9), length=64 * 1024),
    "longest-samples-cut-short": frame(bytes(1000), STREAM, 64 * 1024),
    "longer-than-any-answer": frame(numbers(REPLY, 9), length=64 * 1024 + 1),
    "samples-longer-than-any-answer": frame(bytes(100), STREAM, 64 * 1024 + 1),
    "length-all-ones": frame(numbers(REPLY, 9), length=0xFFFFFFFF),
    "length-of-the-sign-bit": frame(numbers(REPLY, 9), length=0x80000000),
    "reply-then-longer-than-any-answer": AUTHORISED + frame(b"", length=64 * 1024 + 1) + NAMED,
    "empty-message": frame(b""),
    "no-tag": frame(numbers(REPLY)),
    "tag-cut-short": frame(numbers(REPLY) + b"L\x00\x00"),
    "command-not-a-number": frame(b"N" + numbers(1)),
    "tag-not-a-number": frame(numbers(REPLY) + text("pipewire")),
    "replies-around-no-message": AUTHORISED + frame(numbers(REPLY)) + NAMED,
    "every-byte": bytes(range(256)),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pulseprotocol-corpus")
os.makedirs(folder, exist_ok=True)
for name, data in CORPUS.items():
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)
print("%d inputs in %s" % (len(CORPUS), folder))
