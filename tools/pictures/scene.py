"""What a picture is: its name and day, its screen, how its frames are drawn and stored."""

from dataclasses import dataclass, field

from canvas import Canvas


@dataclass
class Scene:
    name: str  # the resource name, "Bild1" ... "Bild32"
    day: int | None  # the December day that shows it; None for the waiting picture
    width: int
    height: int
    frame_count: int
    draw: object  # draw(canvas, k, t): paints frame k, t = k / frame_count along the loop
    motif: str  # one line for the picture table
    background: tuple | None = None  # None: transparent around the motif
    strategy: str = "delta"  # see frame_planner
    delays: object = 12  # hundredths of a second, one value or one per frame
    local_palettes: bool = False
    interlaced_frame: int | None = None
    comments: list = field(default_factory=list)
    closing_comments: list = field(default_factory=list)
    version: str = "89a"

    def frame_delays(self):
        if isinstance(self.delays, int):
            return [self.delays] * self.frame_count
        return list(self.delays)

    def drawings(self):
        """The frames as RGBA images at their final size."""
        out = []
        for k in range(self.frame_count):
            canvas = Canvas(self.width, self.height, self.background)
            self.draw(canvas, k, k / self.frame_count)
            out.append(canvas.finish())
        return out
