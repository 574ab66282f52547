-- The benchmark programs in Lua 5.4, timed by their own loop (start-up excluded).
-- lua5.4 programs.lua NAME RUNS prints the nanoseconds of one run.
local results = {}
local function queue(kind, text) results[#results + 1] = {kind, text} end

local programs = {}

local s = 0
function programs.arith()
  s = 0
  for i = 1, 10000 do s = s + i * 3 % 7 - i // 5 end
end

local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local r = 0
function programs.fib() r = fib(20) end

local a, t = {}, 0
function programs.array()
  a = {}
  for i = 1, 10000 do a[#a + 1] = i end
  t = 0
  for _, x in ipairs(a) do t = t + x end
end

local str = ""
function programs.string()
  str = ""
  for i = 1, 1000 do str = str .. "x" .. i end
end

local g = {tic = 0, hp = 0, maxhp = 120, armor = 0, foeCount = 0, foeHp = 0, foeDist = 0, stars = 2,
  gold = 0, kills = 0, potionReady = true, lastWeapon = "", state = "idle", mode = 0, danger = 0,
  streak = 0, bestStreak = 0}

local function clamp(v, lo, hi)
  if v < lo then return lo end
  if v > hi then return hi end
  return v
end
local function percent(part, whole)
  if whole == 0 then return 0 end
  return part * 100 // whole
end
local function threat(count, dist, health)
  local th = count * 10
  if dist < 3 then th = th + 25 elseif dist < 6 then th = th + 10 end
  if health < 10 then th = th - 5 end
  return clamp(th, 0, 100)
end
local function pickWeapon(dist, count)
  if dist <= 2 then return "Big Sword" elseif count > 2 then return "Fire Staff" else return "Long Bow" end
end
local function label(value)
  if value > 75 then return "critical" elseif value > 40 then return "high" elseif value > 15 then return "medium" end
  return "low"
end
-- The language's = between texts is a case-insensitive contains.
local function contains(left, right) return string.find(string.lower(left), string.lower(right), 1, true) ~= nil end

function programs.player()
  results = {}
  g.tic = g.tic + 1
  local tic = g.tic
  g.hp = 120 - tic % 90
  g.armor = tic % 7
  g.foeCount = tic % 5
  g.foeHp = 40 - tic % 40
  g.foeDist = tic % 12
  g.gold = g.gold + g.foeCount
  g.potionReady = tic % 30 < 15
  local hpPct = percent(g.hp, g.maxhp)
  g.danger = threat(g.foeCount, g.foeDist, g.foeHp)
  local weapon = pickWeapon(g.foeDist, g.foeCount)
  if hpPct < 40 and g.potionReady then
    queue("activate", "potion")
    queue("print", "drinking at " .. hpPct .. "% hp")
  elseif hpPct < 60 and g.armor == 0 then
    queue("print", "low hp and no armor: " .. g.hp .. " / " .. g.maxhp)
  else
    g.mode = 1
  end
  if not contains(weapon, g.lastWeapon) then
    queue("equip", weapon)
    g.lastWeapon = weapon
    queue("print", "switched to " .. weapon)
  end
  if g.foeCount > 3 or g.stars >= 3 then
    queue("equipL", "shield")
    g.state = "defend"
  elseif g.foeCount == 0 then
    g.state = "walk"
  else
    g.state = "fight"
  end
  if g.foeHp < 5 and g.foeCount > 0 then
    g.kills = g.kills + 1
    g.streak = g.streak + 1
    if g.streak > g.bestStreak then g.bestStreak = g.streak end
  elseif g.foeCount == 0 then
    g.streak = 0
  end
  if tic % 30 == 0 then
    queue("print", "tic " .. tic .. ": " .. g.kills .. " kills, best streak " .. g.bestStreak .. ", gold " .. g.gold)
    queue("print", "danger " .. g.danger .. " (" .. label(g.danger) .. "), state " .. g.state)
  end
  if g.danger > 75 then
    queue("activate", "shield")
    queue("print", "danger " .. g.danger .. ": shield up")
  elseif g.danger > 40 and g.mode == 1 then
    queue("print", "careful, " .. g.foeCount .. " foes at " .. g.foeDist)
  elseif g.danger > 15 then
    g.mode = 2
  else
    g.mode = 0
  end
  local status = "hp " .. g.hp .. "/" .. g.maxhp .. " armor " .. g.armor
  if contains(g.state, "fight") then
    status = status .. " fighting " .. g.foeCount
  elseif contains(g.state, "defend") then
    status = status .. " defending"
  else
    status = status .. " walking"
  end
  if tic % 60 == 0 then queue("print", status) end
  if g.stars == 1 then
    if tic % 90 == 1 then queue("loadout", 1) end
  elseif g.stars == 2 then
    if tic % 90 == 1 then queue("loadout", 2) end
  else
    if tic % 90 == 1 then queue("loadout", 3) end
  end
  if g.gold > 1000 then
    g.gold = g.gold - 1000
    queue("print", "spent 1000 gold")
  end
  if g.hp == g.maxhp and g.foeCount == 0 then
    queue("print", "full health, resting")
  elseif g.hp < 20 then
    queue("print", "HP CRITICAL " .. g.hp)
    queue("play", "alarm")
  end
  local summary = label(percent(g.foeHp, 40))
  if contains(summary, "low") and g.foeCount > 0 then queue("print", "foe almost down") end
  if tic % 45 == 0 and g.danger > 20 then
    queue("print", g.foeCount .. " foes, danger " .. label(g.danger) .. ", weapon " .. weapon)
  end
end

local name, runs = arg[1], tonumber(arg[2] or "100")
local program = programs[name]
if not program then io.stderr:write("unknown program " .. tostring(name) .. "\n") os.exit(2) end
program()  -- warm
local start = os.clock()
for _ = 1, runs do program() end
print(string.format("%.1f", (os.clock() - start) * 1e9 / runs))
