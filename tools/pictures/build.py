"""From a scene to the bytes of its GIF file."""

import frame_planner
import gif_writer as gw


def document(scene):
    """The GIF document of a scene, its frames planned and checked."""
    frames, palette = frame_planner.plan(scene.name, scene.drawings(), scene.strategy,
                                         scene.frame_delays(), scene.local_palettes)
    if scene.interlaced_frame is not None:
        frames[scene.interlaced_frame].interlaced = True
    still = scene.version == "87a"
    clear = frames[0].transparent_index
    return gw.Document(
        scene.width,
        scene.height,
        palette,
        frames,
        version=scene.version,
        background_index=clear if clear is not None else 0,
        loop_count=None if still else 0,
        comments=scene.comments,
        closing_comments=scene.closing_comments,
    )


def gif_bytes(scene):
    return gw.encode_document(document(scene))
