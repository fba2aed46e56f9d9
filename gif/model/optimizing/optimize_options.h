#pragma once
// What OptimizeImage may do to an image: a set of flags.

#include <cstdint>

namespace gifimage {

// The five flags of the low byte are the basic set; the byte above holds refinements, which
// the third level of optimisation uses.
using TOptimizeOptions = std::uint16_t;
// Crop transparent borders from frames; delete frames that show nothing of their own.
inline constexpr TOptimizeOptions OptimizeCrop = 0x01;
// Replace pixels that repeat what the screen already shows by the transparent colour.
inline constexpr TOptimizeOptions OptimizeMerge = 0x02;
// Drop transparency no pixel uses, disposals the next frame makes invisible, extensions that
// show nothing, needless graphic controls and empty frames.
inline constexpr TOptimizeOptions OptimizeCleanup = 0x04;
// Sort the global and every local colour table by use, dropping colours nothing uses.
inline constexpr TOptimizeOptions OptimizeColorMaps = 0x08;
// Reduces no colours: only checks that the reduction method could be used.
inline constexpr TOptimizeOptions OptimizeReduceColors = 0x10;
inline constexpr TOptimizeOptions OptimizeAll = 0x1F;
// Refinements of the merge: a transparent colour taken from an index of the frame's table that
// none of its pixels uses before one is added (a table that grows past a power of two costs
// every frame a bit per pixel); repeated pixels that keep their colour where that makes longer
// runs of one index; and a frame left unmerged when merging does not make its pixel data
// smaller.
inline constexpr TOptimizeOptions OptimizeReuseIndex = 0x20;
inline constexpr TOptimizeOptions OptimizeLongRuns = 0x40;
inline constexpr TOptimizeOptions OptimizeMergeBySize = 0x80;
// The merge compares each frame with what the whole screen shows before it, in every pass,
// rather than with the frame before only: where that frame is transparent, what earlier
// frames left can match too.
inline constexpr TOptimizeOptions OptimizeMergeWithScreen = 0x100;
// The colour tables' pass moves frames from their own table to the global one where every
// colour they show is there and that makes them smaller.
inline constexpr TOptimizeOptions OptimizeGlobalTable = 0x200;
// With OptimizeGlobalTable: first the colours of the local tables that the global table lacks
// join it, when they all fit, so that every frame can move; those no frame takes up go again
// when the table is sorted.
inline constexpr TOptimizeOptions OptimizeJoinTables = 0x400;
// With OptimizeColorMaps: the global table's colours that more of its frames use come first,
// so that the frames that use only those need fewer bits a pixel.
inline constexpr TOptimizeOptions OptimizeFrameOrder = 0x800;

} // namespace gifimage
