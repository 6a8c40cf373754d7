#!/usr/bin/env python3
"""Prints one table from the benchmark programs' JSON results (sh tools/dev.sh bench).

Each row pairs one of our paths with its baseline and shows ours / baseline of the median CPU
time of the measuring thread, the aim for that ratio, and the allocations per iteration of ours.
"""
import json
import os
import sys

# (label, program, ours, baseline or None for allocations only, aim as "below" ratio or None)
PAIRS = [
    ("packet receive vs memcpy", "net_bench", "BM_QueueAndPopPacket", "BM_MemcpySameBytes", 4.0),
    ("zone pump vs copying its bytes", "zone_pump_bench", "BM_ZonePump", "BM_CopySameBytes", 6.0),
    ("zone pump vs framing and empty handlers", "zone_pump_bench", "BM_ZonePump",
     "BM_FramingAndEmptyHandlers", None),
    ("zone pump, 2,000 actors on the map vs 100", "zone_pump_bench",
     "BM_ZonePumpOnMap/actors:2000", "BM_ZonePumpOnMap/actors:100", 1.1),
    ("archive read, plain vs zlib alone", "archive_bench", "BM_ArchiveReadAll/0",
     "BM_ZlibAlone", 0.7),
    ("archive read, mixed vs zlib alone", "archive_bench", "BM_ArchiveReadAll/1",
     "BM_ZlibAlone", None),
    ("archive read, header vs zlib alone", "archive_bench", "BM_ArchiveReadAll/2",
     "BM_ZlibAlone", None),
    ("renderer frame vs minimal GL", "renderer_bench", "BM_RendererFrame", "BM_MinimalGl", 1.5),
    ("1,000 actors vs their quads filed", "actors_bench", "BM_ActorFrame", "BM_DirectQuads", 1.5),
    ("2,000 actors vs their quads filed", "actors_bench", "BM_CrowdFrame", "BM_CrowdDirectQuads",
     1.5),
    ("altitude load vs file read", "map_formats_bench", "BM_LoadAltitude", "BM_ReadAltitudeFile",
     3.0),
    ("ground load vs file read", "map_formats_bench", "BM_LoadGround", "BM_ReadGroundFile", 3.0),
    ("model load vs file read", "map_formats_bench", "BM_LoadModel", "BM_ReadModelFile", 4.0),
    ("sprite atlas vs own textures", "sprite_bench", "BM_DecodeAndUploadThroughAtlas",
     "BM_DecodeAndCopyIntoOwnTextures", None),
    ("unchanged windows vs tiles queued", "window_render_bench",
     "BM_UnchangedWindowsThroughManager", "BM_SameTilesQueuedDirectly", 1.1),
    ("every window's title changes vs tiles queued", "window_render_bench",
     "BM_EveryWindowRedraws", "BM_SameTilesQueuedDirectly", 2.0),
    ("every window redraws the same pixels vs tiles queued", "window_render_bench",
     "BM_EveryWindowRedrawsTheSamePixels", "BM_SameTilesQueuedDirectly", None),
    ("path search, short vs plain A*", "world_bench", "PathFinder/Short", "Plain/Short", None),
    ("path search, blocked vs plain A*", "world_bench", "PathFinder/BlockedGoal",
     "Plain/BlockedGoal", None),
    ("world load vs file read", "world_bench", "WorldLoad", "ReadMapFiles", 25.0),
    ("camera pass vs every leaf queued", "world_bench", "Frame/CameraPass",
     "Frame/EveryLeafUnculled", None),
    ("particle step vs plain loop", "particles_bench", "BM_EffectMgrProcess",
     "BM_PlainLoopProcess", None),
    ("particle render vs quads filed", "particles_bench", "BM_EffectMgrRender",
     "BM_DirectQuadsRender", None),
    ("particle frame, warm (allocations)", "particles_bench", "BM_WarmFrameAllocations", None,
     None),
    ("warm login frame vs empty frame", "login_frame_bench", "BM_WarmLoginFrameCharacterSelect",
     "BM_EmptyFrameClearAndPresent", None),
    ("warm login frame vs the same draws queued", "login_frame_bench",
     "BM_WarmLoginFrameCharacterSelect", "BM_SameDrawsQueuedDirectlyAndPresented", 1.1),
    ("login frame, cursor moving, vs empty frame", "login_frame_bench",
     "BM_MovingCursorLoginFrame", "BM_EmptyFrameClearAndPresent", None),
    ("character select frame vs its layers and window surface", "char_select_bench",
     "BM_SelectScreenFrame", "BM_SameLayersAndTheWindowSurfaceDirectly", 1.5),
    ("first presented frame vs minimal SDL/GL", "startup_bench",
     "BM_FirstPresentedFrame/iterations:5", "BM_MinimalSdlGlFirstFrame/iterations:5", 2.0),
    ("start-up, played settings vs fresh", "startup_bench",
     "BM_StartUpWithPlayedSettings/iterations:10", "BM_StartUpWithFreshSettings/iterations:10",
     1.1),
    ("start-up vs minimal SDL/GL measuring the same", "startup_bench",
     "BM_StartUpWithFreshSettings/iterations:10",
     "BM_MinimalSdlGlFirstFrameMeasuringTexelOffsets/iterations:10", 1.5),
    ("name queries, call helper vs bare Lua", "session_bench", "BM_NameQueriesThroughLuaCall",
     "BM_NameQueriesThroughTheBareApi", None),
    ("primitives, screen quads vs triangles filed", "prims_bench", "BM_Prims/family:0",
     "BM_Direct/family:0", 1.5),
    ("primitives, sprites vs triangles filed", "prims_bench", "BM_Prims/family:1",
     "BM_Direct/family:1", 1.5),
    ("primitives, cylinders and globes vs triangles filed", "prims_bench", "BM_Prims/family:2",
     "BM_Direct/family:2", 1.5),
    ("primitives, billboards vs triangles filed", "prims_bench", "BM_Prims/family:3",
     "BM_Direct/family:3", 1.5),
    ("primitives, ring walls vs triangles filed", "prims_bench", "BM_Prims/family:4",
     "BM_Direct/family:4", 1.5),
    ("primitives, element squares vs triangles filed", "prims_bench", "BM_Prims/family:5",
     "BM_Direct/family:5", 1.5),
    ("primitives, halo layers vs triangles filed", "prims_bench", "BM_Prims/family:6",
     "BM_Direct/family:6", 1.5),
    ("primitives, tubes vs triangles filed", "prims_bench", "BM_Prims/family:7",
     "BM_Direct/family:7", 1.5),
    ("primitives, rainbow arcs vs triangles filed", "prims_bench", "BM_Prims/family:8",
     "BM_Direct/family:8", 1.5),
    ("primitives, boxes vs triangles filed", "prims_bench", "BM_Prims/family:9",
     "BM_Direct/family:9", 1.5),
    ("primitives, breathing walls vs triangles filed", "prims_bench", "BM_Prims/family:10",
     "BM_Direct/family:10", 1.5),
    ("primitives, orbs vs triangles filed", "prims_bench", "BM_Prims/family:11",
     "BM_Direct/family:11", 1.5),
    ("primitives, discs and waterfalls vs triangles filed", "prims_bench", "BM_Prims/family:12",
     "BM_Direct/family:12", 1.5),
    ("primitives, motes vs triangles filed", "prims_bench", "BM_Prims/family:13",
     "BM_Direct/family:13", 1.5),
    ("primitives, sprite images vs triangles filed", "prims_bench", "BM_Prims/family:14",
     "BM_Direct/family:14", 1.5),
    ("primitives, chevrons vs triangles filed", "prims_bench", "BM_Prims/family:15",
     "BM_Direct/family:15", 1.5),
    ("busy town frame vs its polygons filed", "town_frame_bench", "BM_TownFrame",
     "BM_TownFramePolygonsFiledDirectly", 1.5),
    ("chat box scroll and draw vs text calls", "chat_box_bench", "BM_ChatBoxScrollAndDraw",
     "BM_SameTextCallsOnAPlainSurface", 1.5),
    ("item names, item table vs lower bound", "item_table_bench", "BM_ItemNameThroughTheTable",
     "BM_ItemNameThroughLowerBound", 1.5),
    ("skill records, session vs sorted vector", "skill_list_bench",
     "BM_SkillInfoThroughTheSession", "BM_SkillInfoThroughASortedVector", 1.5),
    ("skill tree entries, three tabs vs sorted vector", "skill_list_bench",
     "BM_SkillTreeEntryThroughTheSession", "BM_SkillTreeEntryThroughASortedVector", 1.5),
]

# (label, program, run, counter, aim, "below" or "above"): readings a run reports as a counter
COUNTERS = [
    ("idle login screen, share of one core", "login_frame_bench",
     "BM_PacedIdleLoginFrameCpuPerSecond/iterations:3", "cpu_per_wall", 0.05, "below"),
    ("idle login screen, frames a second", "login_frame_bench",
     "BM_PacedIdleLoginFrameCpuPerSecond/iterations:3", "frames_per_second", 55.0, "above"),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(folder, program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        report = json.load(f)
    runs = {}
    for run in report.get("benchmarks", []):
        # Repeated runs report their median; a single run reports itself.
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"]).split("/min_time:")[0]
        runs[name] = run
    return runs


def main(folder):
    results = {}
    rows = []
    for label, program, ours, baseline, aim in PAIRS:
        runs = results.setdefault(program, load(folder, program))
        a, b = runs.get(ours), runs.get(baseline) if baseline else None
        if not a or (baseline and not b):
            rows.append((label, "-", "-", "missing", "-", "-", ""))
            continue
        ta = a["cpu_time"] * TO_MS[a["time_unit"]]
        tb = b["cpu_time"] * TO_MS[b["time_unit"]] if b else None
        ratio = None if tb is None else ta / tb if tb > 0 else float("inf")
        allocs = a.get("allocs_per_iter")
        verdict = ""
        if aim is not None:
            verdict = "ok" if ratio <= aim else "over"
        rows.append((label, "%.4g" % ta, "-" if tb is None else "%.4g" % tb,
                     "-" if ratio is None else "%.2f" % ratio,
                     "<= %.1f" % aim if aim is not None else "-",
                     "%.1f" % allocs if allocs is not None else "-", verdict))
    for label, program, run_name, counter, aim, direction in COUNTERS:
        runs = results.setdefault(program, load(folder, program))
        run = runs.get(run_name)
        if not run or counter not in run:
            rows.append((label, "-", "-", "missing", "-", "-", ""))
            continue
        value = run[counter]
        ok = value <= aim if direction == "below" else value >= aim
        rows.append((label, "-", "-", "%.3g" % value,
                     ("<= %g" if direction == "below" else ">= %g") % aim, "-",
                     "ok" if ok else "over"))
    head = ("path", "ours ms", "base ms", "ratio", "aim", "allocs/iter", "")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/results"))
