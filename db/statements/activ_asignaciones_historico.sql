-- Every movement, current and earlier, of every structure (the history reads the
-- assignment table itself, so deleting a row here deletes the movement). Parameters:
--   IdAsignacion, DFechaMovimiento, ETipoMovimiento, SFaceBook, STwitter, IdPersonal:
--   equal to the value (any row for a person means the person has assignment history);
--   DFechaAlta (year-month-day): the person's "Alta" movements dated after that day. The
--   assignment window refuses a movement date when this returns any row: the date would
--   be earlier than the person's "Alta".
--   DFechaVigente (year-month-day): the movements in force on that day. A person holds a
--   position from the date of a movement until the next movement of the same person in
--   the same position (by date, then id); a "Baja" ends it. So in force on D: dated on or
--   before D, not a "Baja", and no later movement of that person and position dated on
--   or before D. The current-movement flag plays no part.
SELECT *
FROM activ_asignaciones a
LEFT JOIN vw_asignaciones_datos v USING (IdAsignacion)
WHERE (:IdAsignacion = '-1' OR a.IdAsignacion = :IdAsignacion)
  AND (:DFechaMovimiento = '-1' OR a.DFechaMovimiento = :DFechaMovimiento)
  AND (:ETipoMovimiento = '-1' OR a.ETipoMovimiento = :ETipoMovimiento)
  AND (:SFaceBook = '-1' OR a.SFaceBook = :SFaceBook)
  AND (:STwitter = '-1' OR a.STwitter = :STwitter)
  AND (:IdPersonal = '-1' OR a.IdPersonal = :IdPersonal)
  AND (:DFechaAlta = '-1'
       OR (a.ETipoMovimiento = 'Alta' AND a.DFechaMovimiento > :DFechaAlta))
  AND (:DFechaVigente = '-1'
       OR (a.DFechaMovimiento <= :DFechaVigente
           AND COALESCE(a.ETipoMovimiento, '') <> 'Baja'
           AND NOT EXISTS (SELECT 1 FROM activ_asignaciones n
                           WHERE n.IdPersonal = a.IdPersonal AND n.IdCargo <=> a.IdCargo
                             AND n.DFechaMovimiento <= :DFechaVigente
                             AND (n.DFechaMovimiento > a.DFechaMovimiento
                                  OR (n.DFechaMovimiento = a.DFechaMovimiento
                                      AND n.IdAsignacion > a.IdAsignacion)))))
ORDER BY a.IdAsignacion
