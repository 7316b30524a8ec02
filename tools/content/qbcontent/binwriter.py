"""Writer of the editor's binary conventions: big-endian integers, decimals as (digits, int32), strings with an
int16 length. Every binary table the game reads is written through this one class, so the conventions live in one
place."""

import struct


class BinWriter:
    def __init__(self):
        self._parts = []

    def int8(self, v):
        self._parts.append(struct.pack(">b", v))
        return self

    def uint8(self, v):
        self._parts.append(struct.pack(">B", v))
        return self

    def int16(self, v):
        self._parts.append(struct.pack(">h", v))
        return self

    def uint16(self, v):
        self._parts.append(struct.pack(">H", v))
        return self

    def int32(self, v):
        self._parts.append(struct.pack(">i", v))
        return self

    def uint32(self, v):
        self._parts.append(struct.pack(">I", v))
        return self

    def int64(self, v):
        self._parts.append(struct.pack(">q", v))
        return self

    def boolean(self, v):
        return self.uint8(1 if v else 0)

    def decimal(self, value, digits=2):
        """A decimal is one byte of digits, then v with value = v / 10^digits."""
        return self.uint8(digits).int32(round(value * 10**digits))

    def string(self, text):
        data = text.encode("utf-8")
        if len(data) > 0x7FFF:
            raise ValueError("string too long for an editor string")
        self.int16(len(data))
        self._parts.append(data)
        return self

    def int16_array(self, values):
        self.int16(len(values))
        for v in values:
            self.int16(v)
        return self

    def int32_array(self, values):
        self.int16(len(values))
        for v in values:
            self.int32(v)
        return self

    def raw(self, data):
        self._parts.append(bytes(data))
        return self

    def bytes(self):
        return b"".join(self._parts)
