-- The whole-process peer of fib.rw: the ten tics of `runeweave fib.rw --tics 10`, each 20 times
-- recursive fib(20), printing the total after each.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local total = 0
for tic = 1, 10 do
  for round = 1, 20 do total = total + fib(20) end
  print(total)
end
