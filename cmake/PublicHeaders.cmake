# The public headers of the library: what a program using it includes, and all that is installed.
# cli/, desktop/ and app/ include no other header of host/ or gif/ (the layer_includes test), and
# a public header includes public headers only. The rest of the tree is the library's plumbing.
# Paths are relative to the repository's root; installed, they keep them below include/gifimage.
set(GIFIMAGE_PUBLIC_HEADERS
  gif/base/messages.h gif/base/settings.h gif/base/stream_utils.h gif/base/version.h
  gif/base/warning_sink.h
  gif/model/animation_facts.h gif/model/application_extension.h gif/model/block_introducers.h
  gif/model/color_map.h gif/model/comment_extension.h gif/model/document.h
  gif/model/document_lock.h gif/model/extension.h gif/model/extension_list.h
  gif/model/extension_registry.h gif/model/frame.h gif/model/frame_list.h gif/model/gif_list.h
  gif/model/global_color_map.h gif/model/graphic_control_extension.h gif/model/header.h
  gif/model/image_descriptor.h gif/model/item.h gif/model/local_color_map.h gif/model/ns_loop_extension.h
  gif/model/observers.h gif/model/text_extension.h
  gif/model/facade/image.h gif/model/facade/image_list.h gif/model/facade/sub_image.h
  gif/model/clipboard/gif_clipboard.h
  gif/model/drawing/animation_recording.h gif/model/drawing/animation_timeline.h
  gif/model/drawing/frame_pacing.h gif/model/drawing/frame_sequence.h
  gif/model/drawing/painter.h
  gif/model/editing/animation_merge.h gif/model/editing/animation_resize.h
  gif/model/editing/comments.h
  gif/model/editing/frame_selection.h gif/model/editing/screen_geometry.h
  gif/model/optimizing/animation_colors.h gif/model/optimizing/optimization_levels.h
  gif/model/optimizing/optimize_options.h gif/model/optimizing/viewer_readings.h
  gif/platform/library_startup.h
  host/clipboard/clipboard.h host/clipboard/clipboard_backend.h host/clipboard/clipboard_data.h
  host/clipboard/clipboard_formats.h host/clipboard/global_memory.h
  host/core/chunked_stream.h host/core/colors.h host/core/exceptions.h host/core/file_stream.h
  host/core/gdi_objects.h
  host/core/list.h host/core/object.h host/core/resource_stream.h host/core/stream.h
  host/core/string_list.h host/core/thread_list.h host/core/thread_priority.h host/core/types.h
  host/graphics/bitmap.h host/graphics/bitmap_object.h host/graphics/canvas.h
  host/graphics/graphic.h host/graphics/graphic_class.h host/graphics/icon.h
  host/graphics/icon_format.h host/graphics/picture.h host/graphics/raster_ops.h
  host/graphics/screen.h host/graphics/surface.h
  host/threads/clock.h host/threads/event.h host/threads/loop_timer.h host/threads/main_thread.h
  host/threads/message_loop.h
  host/threads/synchronize.h host/threads/thread.h host/threads/thread_error.h
  host/threads/virtual_clock.h
)
