"""The one GIF writer of the picture scripts.

Every picture the program carries (background.gif, figure1.gif,
figure2.gif) is a GIF89a with a palette.  Pillow encodes the image; it
labels a file "GIF87a" whenever it uses no 89a extension, and since 89a
is a superset of 87a the same bytes under the 89a signature are a valid
GIF89a.  So this writes the palette image and sets the signature, and
refuses anything that is not a GIF at all.

The palette comes from a median cut without dithering, so the same
drawing gives the same file byte for byte on every run.
"""

from PIL import Image

SIGNATURE = b"GIF89a"


def save(image, path, colours):
    """Write `image` (mode RGB or L) to `path` as a GIF89a of at most `colours` colours."""
    palette_image = image.convert("RGB").quantize(
        colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette_image.save(path, format="GIF", optimize=False)

    with open(path, "r+b") as f:
        head = f.read(6)
        if head == b"GIF87a":
            f.seek(0)
            f.write(SIGNATURE)
        elif head != SIGNATURE:
            raise RuntimeError("%s: unexpected GIF signature %r" % (path, head))
