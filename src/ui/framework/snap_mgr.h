#pragma once
// Window snapping. Nothing snaps yet.

class CSnapMgr {};
