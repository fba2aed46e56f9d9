"""Variable-length-code LZW compression as GIF image data uses it.

Codes are packed least significant bit first. The code width starts one bit above the minimum
code size, grows by one bit each time the next free code no longer fits, and stops at 12 bits;
when all 4096 codes are taken the table is reset with a clear code.
"""

MAX_CODE_BITS = 12
TABLE_SIZE = 1 << MAX_CODE_BITS


class BitPacker:
    """Collects codes of varying width into bytes, low bits first."""

    def __init__(self):
        self.out = bytearray()
        self.bits = 0
        self.count = 0

    def write(self, code, width):
        self.bits |= code << self.count
        self.count += width
        while self.count >= 8:
            self.out.append(self.bits & 0xFF)
            self.bits >>= 8
            self.count -= 8

    def finish(self):
        if self.count:
            self.out.append(self.bits & 0xFF)
        return bytes(self.out)


def minimum_code_size(colour_count):
    """The smallest code size that covers the palette; GIF never uses less than 2 bits."""
    size = 2
    while (1 << size) < colour_count:
        size += 1
    return size


def encode(indices, code_size):
    """Compresses a sequence of colour indices (each below 2**code_size) into LZW bytes."""
    clear = 1 << code_size
    end = clear + 1
    packer = BitPacker()
    table = {}
    width = code_size + 1
    next_code = end + 1
    packer.write(clear, width)
    if not indices:
        packer.write(end, width)
        return packer.finish()

    prefix = indices[0]
    for index in indices[1:]:
        key = (prefix << 8) | index
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        packer.write(prefix, width)
        if next_code < TABLE_SIZE:
            table[key] = next_code
            # The decoder learns this code one step later, so the width grows only once a code
            # that needs the extra bit has actually been assigned.
            if next_code == (1 << width) and width < MAX_CODE_BITS:
                width += 1
            next_code += 1
        else:
            packer.write(clear, width)
            table.clear()
            width = code_size + 1
            next_code = end + 1
        prefix = index
    packer.write(prefix, width)
    packer.write(end, width)
    return packer.finish()
