-- The whole-process peer of loop.rw: the ten tics of `runeweave loop.rw --tics 10`, each 100
-- rounds of a 10,000-step loop of % arithmetic, printing the total after each.
local total = 0
for tic = 1, 10 do
  for round = 1, 100 do
    local s = 0
    for i = 1, 10000 do s = s + i % 7 end
    total = (total + s) % 1000003
  end
  print(total)
end
